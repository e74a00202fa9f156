/*
 * Makes empty component lists for callers and registers their class by name.
 */
#include "om/KVRIUnknownList.h"

#include "om/KVRRegistration.h"

HRESULT KVRCreateKVRIUnknownList(KVRIUnknownList** oList) {
  return kvrom::CreateInterfaceList<KVRIUnknownListImpl>(oList);
}

KVR_IMPLEMENT_CLASS(KVRIUnknownListImpl, Implementation, "KVRIUnknownListImpl")
