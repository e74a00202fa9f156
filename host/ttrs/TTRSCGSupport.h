// KVRITTRSCGSupport on TTRS: a host extension that answers the axis of its TTRS from the TTRS's
// supports and geometry.
#pragma once

#include "ttrs/KVRITTRSCGSupport.h"

namespace kvrhost {

class KVR_EXPORT TTRSCGSupport : public KVRITTRSCGSupport {
  KVR_DECLARE_CLASS(TTRSCGSupport, KVRBaseUnknown, KVRITTRSCGSupport)
public:
  HRESULT CGSupportReserved1() override { return E_NOTIMPL; }
  HRESULT CGSupportReserved2() override { return E_NOTIMPL; }
  HRESULT GetAxis(KVRMathPoint& oOrigin, KVRMathVector& oFirst, KVRMathVector& oSecond) override;
};

} // namespace kvrhost
