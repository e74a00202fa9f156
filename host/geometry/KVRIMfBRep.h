// A mechanical B-rep element: a feature made on cells of a part's result, reached again
// through the B-rep accesses of those cells.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"

class KVR_EXPORT KVRIMfBRep : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIMfBRep, KVRBaseUnknown)
public:
  // position 1: the support-feature query comes with the Part that uses it.
  virtual HRESULT Reserved1() = 0;
  // position 2: appends a B-rep access (KVRIBRepAccess) to each of the element's cells, in
  // order, reached through iFeature; a null feature reaches them through the element's own.
  virtual HRESULT GetBRepAccesses(KVRBaseUnknown* iFeature,
                                  KVRListValKVRBaseUnknown_var& ioAccesses) = 0;
};
KVR_DECLARE_HANDLER(KVRIMfBRep);
