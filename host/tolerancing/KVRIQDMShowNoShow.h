// The show state that an annotation keeps itself.
#pragma once

#include "om/KVRHandler.h"
#include "vis/KVRShowAttribut.h"

class KVR_EXPORT KVRIQDMShowNoShow : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRIQDMShowNoShow, KVRBaseUnknown,
                             "{48EF6EC5-2B14-45A5-BAA3-AB930295E02C}")
public:
  // position 1
  virtual HRESULT GetShowState(KVRShowAttribut* oShow) = 0;
  // position 2
  virtual HRESULT SetShowState(KVRShowAttribut iShow) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMShowNoShow);
