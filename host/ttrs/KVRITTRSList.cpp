/*
 * Instantiates the shared interface-list template for TTRS and registers the resulting class.
 */
#include "ttrs/KVRITTRSList.h"

#include "om/KVRRegistration.h"

HRESULT KVRCreateKVRITTRSList(KVRITTRSList** oList) {
  return kvrom::CreateInterfaceList<KVRITTRSListImpl>(oList);
}

KVR_IMPLEMENT_CLASS(KVRITTRSListImpl, Implementation, "KVRITTRSListImpl")
