// What the host's other libraries ask of the library's exported frame classes, offered to the
// demo host (which reaches the library through interfaces only): the material-condition
// answer of a datum, the characteristic datums of a frame and the annotations that use it.
#pragma once

#include "om/KVRHandler.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSList.h"
#include "tolerancing/KVRITPSReferenceFrame.h"
#include "ttrs/KVRITTRSList.h"

class KVRIPeerDRFQueries : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPeerDRFQueries, KVRBaseUnknown)
public:
  // The adapter's answer for the datum among the annotations, and its analysis outcome
  // (kept from one call to the next).
  virtual HRESULT MatCondDatum(IUnknown* iDatum, KVRITPSList* iAnnotations, KVRBoolean* oFlag,
                               int* oOutcome) = 0;
  virtual HRESULT CharacteristicDatums(KVRITPS* iFrame, KVRITTRSList** ioList) = 0;
  virtual HRESULT AnnotationsPointingFrame(KVRITPSReferenceFrame* iFrame, KVRITPSList** ioList) = 0;
};
KVR_DECLARE_HANDLER(KVRIPeerDRFQueries);
