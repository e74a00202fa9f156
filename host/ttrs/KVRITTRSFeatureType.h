// The feature types of a TTRS: integer codes of the kinds of feature it stands for, under the
// ISO or the ASME reading.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRRawCollint.h"

class KVR_EXPORT KVRITTRSFeatureType : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITTRSFeatureType, KVRBaseUnknown)
public:
  // position 1: appends the codes to oTypes; iAsmeOrAnsi 1 reads them as the ASME standards do.
  virtual HRESULT GetFeatureTypes(KVRRawCollint& oTypes, int iAsmeOrAnsi) = 0;
};
KVR_DECLARE_HANDLER(KVRITTRSFeatureType);
