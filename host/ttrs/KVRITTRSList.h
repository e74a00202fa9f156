// A list of TTRS.
#pragma once

#include "om/KVRInterfaceList.h"
#include "ttrs/KVRITTRS.h"

class KVR_EXPORT KVRITTRSList : public KVRIListOf<KVRITTRS> {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITTRSList, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRITTRSList);

class KVR_EXPORT KVRITTRSListImpl : public kvrom::InterfaceListImpl<KVRITTRSList> {
  KVR_DECLARE_CLASS(KVRITTRSListImpl, KVRBaseUnknown, KVRITTRSList)
};

// A new empty list with one reference for the caller.
KVR_EXPORT HRESULT KVRCreateKVRITTRSList(KVRITTRSList** oList);
