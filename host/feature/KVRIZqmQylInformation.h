// What the applicative container "KVRQylOKBCont" of a document tells about its part.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIZqmQylInformation : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIZqmQylInformation, KVRBaseUnknown)
public:
  // position 1: oFlag non-zero when the part is one of this container's parts; ioText is
  // passed on.
  virtual HRESULT GetQylInformation(unsigned char& oFlag, KVRUnicodeString& ioText) = 0;
};
KVR_DECLARE_HANDLER(KVRIZqmQylInformation);
