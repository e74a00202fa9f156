// The base of the stand-in's surfaces.
#pragma once

#include "geometry/Geometry.h"

namespace kvrhost {

class KVR_EXPORT Surface : public Geometry {
  KVR_DECLARE_CLASS(Surface, Geometry)
public:
  // Surface-type bits of the propagation services.
  static constexpr int PlanarBit = 0x04;
  static constexpr int CylindricalBit = 0x08;
  static constexpr int SphericalBit = 0x10;
  static constexpr int ConicalBit = 0x20;
  static constexpr int ToroidalBit = 0x40;

  explicit Surface(std::string iLateType);
  // The surface-type bit of the surface; 0 for a free-form surface.
  virtual int PropagationBit() const = 0;

protected:
  // An axis line with its direction made unit, as the axial surfaces keep it.
  static KVRMathLine UnitAxis(const KVRMathLine& iAxis) {
    return KVRMathLine(iAxis.GetOrigin(), KVRMathDirection(iAxis.GetDirection()));
  }
};

} // namespace kvrhost
