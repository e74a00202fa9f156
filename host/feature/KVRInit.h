// The initialisation side of a document: its preparation and its root container.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRInit : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRInit, KVRBaseUnknown)
public:
  // position 1: prepares a new document (callers pass 1 for a document they just made).
  virtual void Init(int iDestroyExistingData) = 0;
  // position 2: the document's root container with a reference for the caller, when it
  // answers the interface named iInterfaceName ("KVRIPrtContainer", "KVRIContainer"); null
  // otherwise.
  virtual KVRBaseUnknown* GetRootContainer(const char* iInterfaceName) = 0;
};
KVR_DECLARE_HANDLER(KVRInit);
