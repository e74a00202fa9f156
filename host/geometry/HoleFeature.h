// A hole feature of a part: a child of the part feature standing on the hole's cylindrical
// wall, with its origin on the entry face, its direction into the material, its diameter and
// depth, its kind (and counterbore distance) and, for a threaded hole, its thread diameter and
// the thread standard it is made to. It holds the hole's technological result (threaded for a
// threaded hole) and is the threadable feature a thread lies on.
#pragma once

#include "geometry/KVRIHole.h"
#include "geometry/KVRIMfGeometryAccess.h"
#include "geometry/KVRINewHole.h"
#include "geometry/KVRIPrtHole.h"
#include "geometry/KVRIPrtThreadStandard.h"
#include "geometry/KVRIPrtThreadable.h"
#include "geometry/KVRISpecVisible.h"
#include "geometry/TechResult.h"
#include "math/KVRMathTransformation.h"

#include <string>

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
  // The thread standard of a threaded hole ("ISO" metric by default), its designation, its
  // pitch and minor diameter, and the placement of the hole's sketch in the part.
  std::string standard = "ISO";
  std::string designation;
  double pitch = 0.0;
  double minorDiameter = 0.0;
  KVRMathTransformation positioning;
};

class KVR_EXPORT HoleFeature : public TechFeature,
                               public KVRIHole,
                               public KVRIPrtHole,
                               public KVRINewHole,
                               public KVRIPrtThreadable,
                               public KVRIPrtThreadStandard,
                               public KVRIMfGeometryAccess,
                               public KVRISpecVisible {
  KVR_DECLARE_CLASS(HoleFeature, TechFeature, KVRIHole, KVRIPrtHole, KVRINewHole,
                    KVRIPrtThreadable, KVRIPrtThreadStandard, KVRIMfGeometryAccess,
                    KVRISpecVisible)
public:
  HoleFeature(const std::string& iName, Face* iWall, const HoleData& iData);

  // Places a hole on the cylindrical wall: its origin the centre of the wall's circle on the
  // entry face iEntry (the first circle when there is no such face), its direction towards the
  // other circle, its depth the distance between them, its diameter the wall's. False, and
  // ioData unchanged, for a wall without two circular edges.
  static bool PlaceOnWall(Face* iWall, const std::string& iEntry, HoleData& ioData);

  Face* Wall() const;
  const HoleData& Data() const { return _data; }
  void SetData(const HoleData& iData);
  bool IsThreaded() const { return _data.threadDiameter > 0; }

  // TechFeature: a threaded hole's result is threaded; the hole is its own threadable.
  bool Thread(ThreadValues& oValues) const override;
  bool Axis(KVRMathAxis& oAxis) const override;
  KVRBaseUnknown* PathFeature() override;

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
  // KVRIPrtThreadStandard, answered by a threaded hole only.
  HRESULT GetPositioning(KVRMathTransformation& oPositioning) override;
  HRESULT GetStandardSizeValue(double* oValue) override;
  HRESULT GetStandardText(KVRUnicodeString& oText) override;
  HRESULT GetStandardValueA(double* oValue) override;
  HRESULT GetStandardValueB(double* oValue) override;
  // KVRIMfGeometryAccess: the wall.
  HRESULT GetBRepAccesses(KVRListPtrKVRIBRepAccess& ioAccesses, int iSelector) override;
  // KVRISpecVisible: the part feature shows the hole's faces.
  HRESULT ResolveInVisibleFeature(KVRIBRepAccess* iAccess,
                                  KVRListPtrKVRIBRepAccess& ioResolved) override;

  void* ResolveInterface(const IID& iIID) override;

private:
  KVRBaseUnknown_var _wall;
  KVRBaseUnknown_var _standard;
  HoleData _data;
};

} // namespace kvrhost
