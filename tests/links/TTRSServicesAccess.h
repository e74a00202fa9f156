// The protected and private methods of the TTRS services that the tests call.
#pragma once

#include "services/KVRITPSTTRSServices.h"
#include "services/KVRTPSTTRSServices.h"

// Gives tests static entry points to the tag matching and tag searches of KVRTPSTTRSServices. The
// searches take the interface pointer, reach the implementing object through Impl and return its
// HRESULT unchanged.
struct KVRTPSTTRSServicesAccess {
  static unsigned char IsListIncludeInList(const KVRRawCollint* iA, const KVRRawCollint* iB) {
    return KVRTPSTTRSServices::IsListIncludeInList(iA, iB);
  }
  static HRESULT GetTTRSWithTagZKB(KVRITPSTTRSServices* iServices, KVRRawCollint* iTagPath,
                                   int iLastTag, KVRBaseUnknown* iContext,
                                   KVRITTRSList** ioList) {
    return Impl(iServices)->GetTTRSWithTagZKB(iTagPath, iLastTag, iContext, ioList);
  }
  // A null iTagPath is accepted here, leaving iLastTag as the only id searched.
  static HRESULT GetLightTTRSWithTagZKB(KVRITPSTTRSServices* iServices, KVRRawCollint* iTagPath,
                                        int iLastTag, KVRIUnknownList* iSets,
                                        KVRITTRSList** ioList) {
    return Impl(iServices)->GetLightTTRSWithTagZKB(iTagPath, iLastTag, iSets, ioList);
  }
  // iServices must be non-null and implemented by KVRTPSTTRSServices; for another class the cast
  // gives null.
  static KVRTPSTTRSServices* Impl(KVRITPSTTRSServices* iServices) {
    return dynamic_cast<KVRTPSTTRSServices*>(iServices->GetImpl());
  }
};
