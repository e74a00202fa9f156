// The hyperlinks of an object.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRListValKVRUnicodeString.h"

class KVR_EXPORT KVRIVXNURLLink : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIVXNURLLink, KVRBaseUnknown)
public:
  // position 1: adds a hyperlink.
  virtual HRESULT AddURL(const KVRUnicodeString& iURL) = 0;
  // position 2
  virtual HRESULT Reserved2() = 0;
  // position 3: a new list of the hyperlinks, deleted by the caller; null when there are none.
  virtual HRESULT GetURLs(KVRListValKVRUnicodeString** oURLs) = 0;
  // position 4: the number of hyperlinks the object reports.
  virtual HRESULT GetURLCount(int* oCount) = 0;
};
KVR_DECLARE_HANDLER(KVRIVXNURLLink);
