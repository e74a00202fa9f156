// A list of constructed geometries.
#pragma once

#include "om/KVRInterfaceList.h"

class KVR_EXPORT KVRITPSGeometryList : public KVRIListOf<KVRBaseUnknown> {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSGeometryList, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRITPSGeometryList);

class KVR_EXPORT KVRITPSGeometryListImpl : public kvrom::InterfaceListImpl<KVRITPSGeometryList> {
  KVR_DECLARE_CLASS(KVRITPSGeometryListImpl, KVRBaseUnknown, KVRITPSGeometryList)
};

// A new empty list with one reference for the caller.
KVR_EXPORT HRESULT KVRCreateKVRITPSGeometryList(KVRITPSGeometryList** oList);
