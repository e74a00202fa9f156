// A library of the host that derives from the material-condition adapter and calls the frame
// services, reached by name ("KVRPeerDRFQueries").
#pragma once

#include "drf/KVRTPSExpertDRFAdapter.h"
#include "om/KVRICreateInstance.h"
#include "peer/KVRIPeerDRFQueries.h"

namespace kvrpeer {

class KVR_EXPORT KVRPeerDRFQueries : public KVRTPSExpertDRFAdapter,
                                     public KVRIPeerDRFQueries,
                                     public KVRICreateInstance {
  KVR_DECLARE_CLASS(KVRPeerDRFQueries, KVRTPSExpertDRFAdapter, KVRIPeerDRFQueries,
                    KVRICreateInstance)
public:
  HRESULT CreateInstance(void** oPPV) override;

  HRESULT MatCondDatum(IUnknown* iDatum, KVRITPSList* iAnnotations, KVRBoolean* oFlag,
                       int* oOutcome) override;
  HRESULT CharacteristicDatums(KVRITPS* iFrame, KVRITTRSList** ioList) override;
  HRESULT AnnotationsPointingFrame(KVRITPSReferenceFrame* iFrame, KVRITPSList** ioList) override;
};

} // namespace kvrpeer
