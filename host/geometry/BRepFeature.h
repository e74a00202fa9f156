// A B-rep feature: the feature made on cells of a part's result (a featurized selection of one
// face, or of several). It gives its cells back as B-rep accesses (KVRIMfBRep) and as the
// cells of its geometry access (KVRIMmiGeometryAccess); a feature that keeps no geometry
// access withholds that interface.
#pragma once

#include "feature/ModelObject.h"
#include "geometry/Cell.h"
#include "geometry/KVRIMfBRep.h"
#include "geometry/KVRIMmiGeometryAccess.h"

#include <vector>

namespace kvrhost {

class KVR_EXPORT BRepFeature : public ModelObject,
                               public KVRIMfBRep,
                               public KVRIMmiGeometryAccess {
  KVR_DECLARE_CLASS(BRepFeature, ModelObject, KVRIMfBRep, KVRIMmiGeometryAccess)
public:
  // iFeature is the feature whose result holds the cells; it may be null.
  BRepFeature(const std::vector<Cell*>& iCells, KVRBaseUnknown* iFeature);

  // KVRIMfBRep
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT GetBRepAccesses(KVRBaseUnknown* iFeature,
                          KVRListValKVRBaseUnknown_var& ioAccesses) override;

  // KVRIMmiGeometryAccess
  HRESULT GetAccessedCells(KVRListPtrKVRCell& ioCells) override;

private:
  std::vector<KVRCell_var> _cells;
  KVRBaseUnknown_var _feature;
};

} // namespace kvrhost
