/*
 * Creates view lists by handing the implementation class to the shared interface-list creator.
 */
#include "tolerancing/KVRITPSViewList.h"

#include "om/KVRRegistration.h"

HRESULT KVRCreateKVRITPSViewList(KVRITPSViewList** oList) {
  return kvrom::CreateInterfaceList<KVRITPSViewListImpl>(oList);
}

KVR_IMPLEMENT_CLASS(KVRITPSViewListImpl, Implementation, "KVRITPSViewListImpl")
