// A restricted area: the part of a TTRS's geometry that an annotation concerns.
#pragma once

#include "ttrs/KVRITTRS.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIQDMRestrictedArea : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMRestrictedArea, KVRBaseUnknown)
public:
  // position 1: the area's TTRS, with a reference; E_FAIL and null when it has none.
  virtual HRESULT GetTTRS(KVRITTRS** oTTRS) = 0;
  // positions 2 to 4
  virtual HRESULT Reserved2() = 0;
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  // position 5: the area's label.
  virtual HRESULT GetLabel(KVRUnicodeString& oLabel) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMRestrictedArea);
