// A B-rep feature: one cell of a body taken as a feature of its own (what featurizing a B-rep
// access gives), standing for the feature whose result holds the cell. Its contract is itself,
// fixed unless it was made dynamic.
#pragma once

#include "feature/Feature.h"
#include "geometry/Cell.h"
#include "geometry/KVRIMfBRep.h"
#include "geometry/KVRIMfGeometryAccess.h"
#include "geometry/KVRIMmiGeometryAccess.h"

namespace kvrhost {

class KVR_EXPORT BRepFeature : public Feature,
                               public KVRIMfBRep,
                               public KVRIMfGeometryAccess,
                               public KVRIMmiGeometryAccess {
  KVR_DECLARE_CLASS(BRepFeature, Feature, KVRIMfBRep, KVRIMfGeometryAccess,
                    KVRIMmiGeometryAccess)
public:
  // iSupport may be null (a cell taken from no feature).
  BRepFeature(Cell* iCell, KVRBaseUnknown* iSupport, bool iDynamic = false);

  Cell* FeaturizedCell() const { return Cell::Of(_cell.get()); }
  KVRBaseUnknown* SupportFeature() const { return _support.get(); }

  // KVRIMfBRep
  HRESULT GetSupportFeature(KVRBaseUnknown** oFeature) override;
  HRESULT GetBRepAccesses(KVRBaseUnknown* iFeature,
                          KVRListValKVRBaseUnknown_var& oAccesses) override;
  // KVRIMfGeometryAccess
  HRESULT GetBRepAccesses(KVRListPtrKVRIBRepAccess& oAccesses, int iSelector) override;
  // KVRIMmiGeometryAccess
  HRESULT GetContract(KVRBaseUnknown** oContract) override;
  // Its one cell, when it has one.
  HRESULT GetAccessedCells(KVRListPtrKVRCell& ioCells) override;

private:
  KVRCell_var _cell;
  KVRBaseUnknown_var _support;
};

} // namespace kvrhost
