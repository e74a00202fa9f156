// A B-rep access: one cell of a body, reached through the feature that owns the cell.
#pragma once

#include "feature/ModelObject.h"
#include "geometry/Cell.h"
#include "geometry/KVRIBRepAccess.h"
#include "feature/KVRILinkableObject.h"

namespace kvrhost {

class KVR_EXPORT BRepAccess : public ModelObject,
                              public KVRIBRepAccess,
                              public KVRILinkableObject {
  KVR_DECLARE_CLASS(BRepAccess, ModelObject, KVRIBRepAccess, KVRILinkableObject)
public:
  BRepAccess(Cell* iCell, KVRBaseUnknown* iFeature);

  Cell* AccessedCell() const { return Cell::Of(_cell.get()); }
  KVRBaseUnknown* Feature() const { return _feature.get(); }

  // KVRIBRepAccess
  int GetTypeCode() override;
  KVRCell_var GetCell() override { return _cell; }
  HRESULT Reserved3() override { return E_NOTIMPL; }
  KVRBody_var GetBody() override;
  // From the naming history of the cell.
  HRESULT GetGeneratingFeature(KVRBaseUnknown** oFeature) override;
  // The feature the access was made in, as its owning feature.
  HRESULT GetGeometryFeature(KVRBaseUnknown** oFeature) override;
  HRESULT GetOwningFeature(KVRBaseUnknown** oFeature) override;
  HRESULT ListAccessesInFeature(KVRIUnknownList** oList, KVRBaseUnknown* iFeature,
                                int iMode) override;
  // From the naming history of the cell; features that are no KVRISpecObject are left out.
  HRESULT GetRelatedFeatures(KVRListValKVRISpecObject_var& ioFeatures) override;

  // KVRILinkableObject: the document of the cell.
  KVRDocument* GetLinkDocument() override;

private:
  KVRCell_var _cell;
  KVRBaseUnknown_var _feature;
};

} // namespace kvrhost
