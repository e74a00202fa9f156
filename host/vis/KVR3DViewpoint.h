// The viewpoint of a 3D viewer and its 4×4 matrix: the screen axes u (sight × up), v (up) and
// w (−sight) and the eye as origin. The main viewpoint looks along (0, 0, −1) with up along Y.
#pragma once

#include "math/KVRMathPoint.h"
#include "math/KVRMathVector.h"

class KVR_EXPORT KVR4x4Matrix {
public:
  KVR4x4Matrix(const KVRMathVector& iU, const KVRMathVector& iV, const KVRMathVector& iW,
               const KVRMathPoint& iOrigin)
      : _u(iU), _v(iV), _w(iW), _origin(iOrigin) {}
  void GetComponents(KVRMathVector& oU, KVRMathVector& oV, KVRMathVector& oW,
                     KVRMathPoint& oOrigin) const {
    oU = _u;
    oV = _v;
    oW = _w;
    oOrigin = _origin;
  }

private:
  KVRMathVector _u, _v, _w;
  KVRMathPoint _origin;
};

class KVR_EXPORT KVR3DViewpoint {
public:
  KVR3DViewpoint();
  // iSight and iUp are made unit; iUp is taken normal to iSight.
  void Set(const KVRMathPoint& iEye, const KVRMathVector& iSight, const KVRMathVector& iUp);
  KVR4x4Matrix GetMatrix() const;
  // The target, zoom and opening angle (in degrees) of the viewpoint: (0, 0, 0), 1 and 30 when
  // new.
  void SetTarget(const KVRMathPoint& iTarget) { _target = iTarget; }
  void SetZoom(double iZoom) { _zoom = iZoom; }
  void SetAngle(double iAngle) { _angle = iAngle; }
  const KVRMathPoint& GetEye() const { return _eye; }
  const KVRMathVector& GetSight() const { return _sight; }
  const KVRMathVector& GetUp() const { return _up; }
  const KVRMathPoint& GetTarget() const { return _target; }
  double GetZoom() const { return _zoom; }
  double GetAngle() const { return _angle; }

private:
  KVRMathPoint _eye;
  KVRMathVector _sight;
  KVRMathVector _up;
  KVRMathPoint _target{0, 0, 0};
  double _zoom = 1.0;
  double _angle = 30.0;
};

class KVR_EXPORT KVRViewer {
public:
  KVR3DViewpoint& GetMain3DViewpoint() { return _main; }

private:
  KVR3DViewpoint _main;
};
