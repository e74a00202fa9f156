/*
 * Creates component lists through the shared interface-list creator, instantiated with this list's
 * implementation class.
 */
#include "tolerancing/KVRITPSList.h"

#include "om/KVRRegistration.h"

HRESULT KVRCreateKVRITPSList(KVRITPSList** oList) {
  return kvrom::CreateInterfaceList<KVRITPSListImpl>(oList);
}

KVR_IMPLEMENT_CLASS(KVRITPSListImpl, Implementation, "KVRITPSListImpl")
