// The host's component "KVRTTRSSetParentChildCacheMngtServices": the switch of the TTRS
// modeler's parent-child cache. The switch is the modeler's, one for the process; every change
// is recorded ("ParentChildCache on" / "ParentChildCache off").
#pragma once

#include "ttrs/KVRITTRSSetParentChildCacheMngtServices.h"

namespace kvrhost {

class KVR_EXPORT ParentChildCache : public KVRITTRSSetParentChildCacheMngtServices {
  KVR_DECLARE_CLASS(ParentChildCache, KVRBaseUnknown, KVRITTRSSetParentChildCacheMngtServices)
public:
  static constexpr const char* kName = "KVRTTRSSetParentChildCacheMngtServices";
  // The switch, for tests.
  static bool IsActive();
  static void SetActive(bool iActive);

  HRESULT GetActivation(unsigned char* oActive) override;
  HRESULT SetActivation(const unsigned char* iActive) override;
};

} // namespace kvrhost
