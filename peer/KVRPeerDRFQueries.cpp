/*
 * Offers the adapter's material-condition answer and two frame-service queries through one
 * interface, on an object that is created by name. The frame queries build their services object
 * anew on each call and so carry nothing over, whereas MatCondDatum reads a member inherited from
 * the adapter.
 */
#include "peer/KVRPeerDRFQueries.h"

#include "drf/KVRTPSDatumReferenceFrameServices.h"
#include "om/KVRRegistration.h"

namespace kvrpeer {

HRESULT KVRPeerDRFQueries::CreateInstance(void** oPPV) {
  if (!oPPV)
    return E_INVALIDARG;
  *oPPV = static_cast<KVRBaseUnknown*>(new KVRPeerDRFQueries);
  return S_OK;
}

HRESULT KVRPeerDRFQueries::MatCondDatum(IUnknown* iDatum, KVRITPSList* iAnnotations,
                                        KVRBoolean* oFlag, int* oOutcome) {
  const HRESULT hr = GetMatCondDatum(iDatum, iAnnotations, oFlag);
  // Read after the call, and written even when hr is a failure; a null oOutcome is allowed.
  if (oOutcome)
    *oOutcome = _AnalysisOutcome;
  return hr;
}

HRESULT KVRPeerDRFQueries::CharacteristicDatums(KVRITPS* iFrame, KVRITTRSList** ioList) {
  KVRTPSDatumReferenceFrameServices services;
  return services.RetrieveCharacteristicDatums(iFrame, ioList);
}

HRESULT KVRPeerDRFQueries::AnnotationsPointingFrame(KVRITPSReferenceFrame* iFrame,
                                                    KVRITPSList** ioList) {
  KVRTPSDatumReferenceFrameServices services;
  return services.GetListOfAnnotationsPointingDRF(iFrame, ioList);
}

} // namespace kvrpeer

using kvrpeer::KVRPeerDRFQueries;
KVR_IMPLEMENT_CLASS(KVRPeerDRFQueries, Implementation, "KVRPeerDRFQueries")
