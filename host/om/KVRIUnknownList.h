// The list of components of any kind.
#pragma once

#include "om/KVRInterfaceList.h"

class KVR_EXPORT KVRIUnknownList : public KVRIListOf<IUnknown> {
  KVR_DECLARE_INTERFACE_BASE(KVRIUnknownList, KVRBaseUnknown,
                             "{209F24F4-465C-11D3-B802-0008C70FC870}")
};
KVR_DECLARE_HANDLER(KVRIUnknownList);

class KVR_EXPORT KVRIUnknownListImpl : public kvrom::InterfaceListImpl<KVRIUnknownList> {
  KVR_DECLARE_CLASS(KVRIUnknownListImpl, KVRBaseUnknown, KVRIUnknownList)
};

// A new empty list with one reference for the caller.
KVR_EXPORT HRESULT KVRCreateKVRIUnknownList(KVRIUnknownList** oList);
