// A B-rep access: a cell of a body reached through the feature that made it.
#pragma once

#include "feature/KVRListValKVRISpecObject_var.h"
#include "geometry/KVRBody.h"
#include "geometry/KVRCell.h"
#include "om/KVRIUnknownList.h"

class KVR_EXPORT KVRIBRepAccess : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIBRepAccess, KVRBaseUnknown)
public:
  // position 1: the type code (0 face, 1 edge, 2 vertex by default).
  virtual int GetTypeCode() = 0;
  // position 2: the cell.
  virtual KVRCell_var GetCell() = 0;
  // position 3: the face query comes with the Part that uses it.
  virtual HRESULT Reserved3() = 0;
  // position 4: the body of the cell.
  virtual KVRBody_var GetBody() = 0;
  // position 5: the feature that generated the access (the feature that first made its cell),
  // with a reference for the caller; E_FAIL and null when none is known.
  virtual HRESULT GetGeneratingFeature(KVRBaseUnknown** oFeature) = 0;
  // position 6: the feature in whose result the access reaches its cell, with a reference for
  // the caller; null when none.
  virtual HRESULT GetGeometryFeature(KVRBaseUnknown** oFeature) = 0;
  // position 7: the feature that owns the cell, with a reference for the caller; null when none.
  virtual HRESULT GetOwningFeature(KVRBaseUnknown** oFeature) = 0;
  // position 8: a new list of the accesses, in the result of iFeature, to this access's cell
  // or to a cell it was made from (its first fathers), nearest first; when there is none, to
  // the cells made from this access's cell (whose first fathers lead to it), in the result's
  // order. Empty when the feature has no result or holds none of them. iMode is the
  // modeler's option (0, 1 or 5). It may raise the modeler's error.
  virtual HRESULT ListAccessesInFeature(KVRIUnknownList** oList, KVRBaseUnknown* iFeature,
                                        int iMode) = 0;
  // position 9 (ours): appends the features the access is related to: the feature that first
  // made its cell, then that of each cell it was made from, nearest first, each once.
  virtual HRESULT GetRelatedFeatures(KVRListValKVRISpecObject_var& ioFeatures) = 0;
};
KVR_DECLARE_HANDLER(KVRIBRepAccess);
