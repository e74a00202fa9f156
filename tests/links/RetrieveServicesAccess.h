// The private methods of the retrieve services that the tests call.
#pragma once

#include "services/KVRIQDMRetrieveServices.h"
#include "services/KVRTPSRetrieveServices.h"

// Lets tests reach private methods of the retrieve services, which works only because that class
// grants this struct access. Calls on an instance go from the interface pointer through Impl to
// the implementing object, while the static ones are forwarded directly.
struct KVRTPSRetrieveServicesAccess {
  // Goes through the base object to its implementation. The result is null when the component is
  // implemented by another class.
  static KVRTPSRetrieveServices* Impl(IUnknown* iServices) {
    KVRBaseUnknown_var object = MakeBaseUnknownVar(iServices);
    return object ? dynamic_cast<KVRTPSRetrieveServices*>(object->GetImpl()) : nullptr;
  }
  // Uses the result of Impl unchecked, so iServices must be the retrieve services component.
  static HRESULT AddCounterparts(IUnknown* iServices, KVRITPSList** ioList) {
    return Impl(iServices)->AddCounterpartsOfPreviousAnnotations(ioList);
  }
  static HRESULT GetTPSAndTTRSOfFeature(IUnknown* iServices, KVRBaseUnknown* iFeature,
                                        KVRITPSList** ioTPS, KVRITTRSList** ioTTRS) {
    return Impl(iServices)->GetTPSAndTTRSOfFeature(iFeature, ioTPS, ioTTRS);
  }
  static void GetGeometricalElements(KVRBaseUnknown* iFeature,
                                     KVRListValKVRBaseUnknown_var& oElements) {
    KVRTPSRetrieveServices::GetGeometricalElements(iFeature, oElements);
  }
  static void GetCellsOfFeature(KVRBaseUnknown* iFeature, KVRListValKVRBaseUnknown_var& oCells) {
    KVRTPSRetrieveServices::GetCellsOfFeature(iFeature, oCells);
  }
  static void GetRGEOfCells(KVRBaseUnknown* iFeature, const KVRListValKVRBaseUnknown_var& iCells,
                            KVRListValKVRBaseUnknown_var& oRGE) {
    KVRTPSRetrieveServices::GetRGEOfCells(iFeature, iCells, oRGE);
  }
};
