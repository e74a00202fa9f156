// The restricted-area view of a restricted-area annotation: its first TTRS and its name.
#pragma once

#include "tolerancing/KVRIQDMRestrictedArea.h"

namespace kvrhost {

class KVR_EXPORT RestrictedArea : public KVRIQDMRestrictedArea {
  KVR_DECLARE_CLASS(RestrictedArea, KVRBaseUnknown, KVRIQDMRestrictedArea)
public:
  HRESULT GetTTRS(KVRITTRS** oTTRS) override;
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT GetLabel(KVRUnicodeString& oLabel) override;
};

} // namespace kvrhost
