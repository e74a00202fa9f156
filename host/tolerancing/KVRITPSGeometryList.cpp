/*
 * Creates constructed-geometry lists by instantiating the shared list creator with the
 * implementation class declared here.
 */
#include "tolerancing/KVRITPSGeometryList.h"

#include "om/KVRRegistration.h"

KVR_IMPLEMENT_CLASS(KVRITPSGeometryListImpl, Implementation, "KVRITPSGeometryList")

HRESULT KVRCreateKVRITPSGeometryList(KVRITPSGeometryList** oList) {
  return kvrom::CreateInterfaceList<KVRITPSGeometryListImpl>(oList);
}
