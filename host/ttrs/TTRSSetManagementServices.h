// The TTRS modeler's set-management services: an annotation owns the TTRS through its set.
#pragma once

#include "om/KVRRegistration.h"
#include "ttrs/KVRITTRSSetManagementServices.h"

namespace kvrhost {

class KVR_EXPORT TTRSSetManagementServices : public KVRITTRSSetManagementServices {
  KVR_DECLARE_CLASS(TTRSSetManagementServices, KVRBaseUnknown, KVRITTRSSetManagementServices)
public:
  HRESULT GetOwner(IUnknown* iObject, KVRBaseUnknown** oOwner) override;
  HRESULT GetTTRSSet(IUnknown* iOwner, int iMode, KVRBaseUnknown** oTTRSSet, int iReserved1,
                     int iReserved2) override;
};

} // namespace kvrhost
