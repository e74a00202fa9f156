// A container of features in a document.
#pragma once

#include "om/KVRIUnknownList.h"

class KVR_EXPORT KVRIContainer : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIContainer, KVRBaseUnknown)
public:
  // position 1: a new list of the members that answer the interface named iInterfaceName,
  // in creation order.
  virtual HRESULT ListMembersHere(const char* iInterfaceName, KVRIUnknownList** oList) = 0;
};
KVR_DECLARE_HANDLER(KVRIContainer);
