// The parent-child cache of the TTRS modeler: while it is active, the walks from TTRS sets to
// their members and back keep what they found.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITTRSSetParentChildCacheMngtServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITTRSSetParentChildCacheMngtServices, KVRBaseUnknown)
public:
  // position 1: 1 when the cache is active, 0 otherwise.
  virtual HRESULT GetActivation(unsigned char* oActive) = 0;
  // position 2: switches the cache on (non-zero) or off. May raise (fault point
  // ParentChildCache).
  virtual HRESULT SetActivation(const unsigned char* iActive) = 0;
  // position 3: the children of a parent-child list come with the Part that uses them.
  virtual HRESULT Reserved3() { return E_NOTIMPL; }
};
KVR_DECLARE_HANDLER(KVRITTRSSetParentChildCacheMngtServices);
