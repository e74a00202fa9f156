// A list of annotation views.
#pragma once

#include "om/KVRInterfaceList.h"
#include "tolerancing/KVRITPSView.h"

class KVR_EXPORT KVRITPSViewList : public KVRIListOf<KVRITPSView> {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSViewList, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRITPSViewList);

class KVR_EXPORT KVRITPSViewListImpl : public kvrom::InterfaceListImpl<KVRITPSViewList> {
  KVR_DECLARE_CLASS(KVRITPSViewListImpl, KVRBaseUnknown, KVRITPSViewList)
};

// A new empty list with one reference for the caller.
KVR_EXPORT HRESULT KVRCreateKVRITPSViewList(KVRITPSViewList** oList);
