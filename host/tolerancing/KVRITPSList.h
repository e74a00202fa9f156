// A list of tolerancing components: annotations, views, captures or sets. Entries are held as
// components of any kind; readers query the interface they need.
#pragma once

#include "om/KVRInterfaceList.h"
#include "tolerancing/KVRITPS.h"

class KVR_EXPORT KVRITPSList : public KVRIListOf<KVRBaseUnknown> {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSList, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRITPSList);

class KVR_EXPORT KVRITPSListImpl : public kvrom::InterfaceListImpl<KVRITPSList> {
  KVR_DECLARE_CLASS(KVRITPSListImpl, KVRBaseUnknown, KVRITPSList)
};

// A new empty list with one reference for the caller.
KVR_EXPORT HRESULT KVRCreateKVRITPSList(KVRITPSList** oList);
