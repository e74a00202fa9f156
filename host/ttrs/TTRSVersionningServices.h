// The TTRS modeler's versioning services, answered from the version records of TTRS sets.
#pragma once

#include "om/KVRRegistration.h"
#include "ttrs/KVRITTRSVersionningServices.h"

namespace kvrhost {

// Keeps no state of its own: each answer is read from the object passed in, so one instance can
// serve several sets. Reserved1 only fills its place in the interface and answers E_NOTIMPL.
class KVR_EXPORT TTRSVersionningServices : public KVRITTRSVersionningServices {
  KVR_DECLARE_CLASS(TTRSVersionningServices, KVRBaseUnknown, KVRITTRSVersionningServices)
public:
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT GetVersion(IUnknown* iTTRSSet, int* oMajor, int* oMinor, int* oService,
                     int* oGeneration) override;
  HRESULT IsAtModelLevel(IUnknown* iObject, int iMajor, int iMinor, KVRBoolean* oAnswer) override;
  HRESULT GetViewVersion(IUnknown* iView, int* oRelease, int* oLevel) override;
  HRESULT IsOlderThanModelLevel(IUnknown* iSet, int iMajor, int iMinor, int iService,
                                KVRBoolean* oOlder) override;
};

} // namespace kvrhost
