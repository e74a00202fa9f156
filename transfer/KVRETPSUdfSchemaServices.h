// The one service object of tolerancing schemas; it keeps no data, so one object serves any
// number of calls. Made through the KVRICreateInstance of its code extension.
#pragma once

#include "transfer/KVRITPSUdfSchemaServices.h"

class KVR_EXPORT KVRETPSUdfSchemaServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRETPSUdfSchemaServices, KVRBaseUnknown)
public:
  HRESULT GetUdfFeatureOfRGE(KVRIRGE* iRGE, KVRIUdfFeature** ioUdf);
  HRESULT ReservedOperation() { return E_NOTIMPL; }
  HRESULT GetResultBodyOfFeature(KVRISpecObject_var iFeature, KVRUnicodeString** ioIdentifier,
                                 IUnknown* iTechResult);
  HRESULT GetTechResultFeatureOfRGE(KVRIRGE* iRGE, KVRIPrtTechResUserFeature** oUserFeature,
                                    KVRISpecObject_var& oBody);
  int GetSpecialTextFlag(IUnknown* iObject);
  HRESULT GetMechanicalToolOfFeature(KVRISpecObject_var iFeature, KVRBaseUnknown_var& oTool,
                                     KVRBaseUnknown_var& oResult);
};

// The code extension that creates the service object.
class KVR_EXPORT KVRETPSUdfSchemaServicesCodeExt : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRETPSUdfSchemaServicesCodeExt, KVRBaseUnknown)
};
