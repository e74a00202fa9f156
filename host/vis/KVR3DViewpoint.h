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

private:
  KVRMathPoint _eye;
  KVRMathVector _sight;
  KVRMathVector _up;
};

class KVR_EXPORT KVRViewer {
public:
  KVR3DViewpoint& GetMain3DViewpoint() { return _main; }

private:
  KVR3DViewpoint _main;
};
