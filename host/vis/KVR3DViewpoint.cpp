/*
 * Turns an eye, a sight and an up direction into the axes and origin of a view matrix.
 */
#include "vis/KVR3DViewpoint.h"

KVR3DViewpoint::KVR3DViewpoint()
    : _eye(0, 0, 100), _sight(0, 0, -1), _up(0, 1, 0) {}

void KVR3DViewpoint::Set(const KVRMathPoint& iEye, const KVRMathVector& iSight,
                         const KVRMathVector& iUp) {
  _eye = iEye;
  _sight = iSight;
  _sight.Normalize();
  // The projection needs the unit sight: up (0, 1, 1) against sight (0, 0, -1) leaves (0, 1, 0).
  _up = iUp - (iUp * _sight) * _sight;
  _up.Normalize();
}

KVR4x4Matrix KVR3DViewpoint::GetMatrix() const {
  return KVR4x4Matrix(_sight ^ _up, _up, -_sight, _eye);
}
