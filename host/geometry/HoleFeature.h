// A hole feature of a part: a child of the part feature standing on the hole's cylindrical
// wall, with its origin on the entry face, its direction into the material, its diameter and
// depth, its kind (and counterbore distance) and, for a threaded hole, its thread diameter.
#pragma once

#include "feature/Feature.h"
#include "geometry/KVRIHole.h"
#include "geometry/KVRINewHole.h"
#include "geometry/KVRIPrtHole.h"

namespace kvrhost {

class Face;

struct HoleData {
  KVRMathPoint origin;
  KVRMathVector direction;
  double diameter = 0.0;
  double depth = 0.0;
  int kind = 0;
  double distance = 0.0;
  // 0 for a hole without thread.
  double threadDiameter = 0.0;
};

class KVR_EXPORT HoleFeature : public Feature,
                               public KVRIHole,
                               public KVRIPrtHole,
                               public KVRINewHole {
  KVR_DECLARE_CLASS(HoleFeature, Feature, KVRIHole, KVRIPrtHole, KVRINewHole)
public:
  HoleFeature(const std::string& iName, Face* iWall, const HoleData& iData);

  Face* Wall() const;
  const HoleData& Data() const { return _data; }
  void SetData(const HoleData& iData) { _data = iData; }

  HRESULT GetHoleParameters(int* oKind, double* oDistance, double* oDiameter, double* oDepth,
                            int* oBottom, double* oAngle, int* oThreaded, double* oThreadDepth,
                            double* oPitch, int* oLimit, double* oOffset) override;
  HRESULT GetOrigin(double oOrigin[3]) override;
  HRESULT GetDirection(double oDirection[3]) override;
  HRESULT GetSizeValue(double* oValue) override;
  HRESULT GetHoleDepth(double* oDepth) override;
  HRESULT GetSecondSizeValue(double* oValue) override;
  HRESULT GetHoleStandard(KVRBaseUnknown** oStandard) override;
  HRESULT GetHoleKind(unsigned int* oKind) override;
  HRESULT GetHoleOrigin(KVRMathPoint& oOrigin) override;
  HRESULT GetHoleDirection(KVRMathVector& oDirection) override;

private:
  KVRBaseUnknown_var _wall;
  HoleData _data;
};

} // namespace kvrhost
