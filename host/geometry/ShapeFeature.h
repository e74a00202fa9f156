// A shape feature of a part (pad, pocket, hole, ...): a feature of a body feature whose result
// lies in a body of the part's geometry, with the faces it produced there.
#pragma once

#include "feature/Feature.h"
#include "geometry/Body.h"
#include "geometry/KVRIGeometricalElement.h"
#include "geometry/KVRIMf3DBehavior.h"
#include "geometry/KVRIMfGeometryAccess.h"
#include "geometry/KVRIShapeFeatureBody.h"

#include <vector>

namespace kvrhost {

class KVR_EXPORT ShapeFeature : public Feature,
                                public KVRIGeometricalElement,
                                public KVRIMf3DBehavior,
                                public KVRIShapeFeatureBody,
                                public KVRIMfGeometryAccess {
  KVR_DECLARE_CLASS(ShapeFeature, Feature, KVRIGeometricalElement, KVRIMf3DBehavior,
                    KVRIShapeFeatureBody, KVRIMfGeometryAccess)
public:
  // iType is the feature type ("Pad", "Hole", ...); iResult may be null (no result yet).
  ShapeFeature(const std::string& iType, const std::string& iName, Body* iResult);

  Body* Result() const;
  // The faces the feature produced, in the order given.
  const std::vector<Face*>& Faces() const { return _faces; }
  void AddFace(Face* iFace) { _faces.push_back(iFace); }

  // KVRIGeometricalElement
  KVRBody_var GetBodyResult() override;

  // Whether the shape is shown by its own children (a shape of several displayed parts);
  // not so unless set.
  void SetShownByChildren(bool iShown) { _shownByChildren = iShown; }
  // KVRIMf3DBehavior: a shape feature makes a solid.
  HRESULT IsASolid() override { return S_OK; }
  HRESULT IsAShape() override { return _shownByChildren ? S_OK : E_FAIL; }
  // KVRIShapeFeatureBody: the feature holds its result itself.
  HRESULT GetResultFeature(KVRBaseUnknown** oResult) override;
  // KVRIMfGeometryAccess: the B-rep accesses of the faces it produced, owned by it.
  HRESULT GetBRepAccesses(KVRListPtrKVRIBRepAccess& oAccesses, int iSelector) override;

private:
  bool _shownByChildren = false;
  KVRBody_var _result;
  std::vector<Face*> _faces;
};

} // namespace kvrhost
