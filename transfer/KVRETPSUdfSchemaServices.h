// The one service object of tolerancing schemas; it keeps no data, so one object serves any
// number of calls. Made through the KVRICreateInstance of its code extension.
#pragma once

#include "geometry/KVRIMfBRep.h"
#include "transfer/KVRITPSUdfSchemaServices.h"

#include <vector>

class KVR_EXPORT KVRETPSUdfSchemaServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRETPSUdfSchemaServices, KVRBaseUnknown)
public:
  HRESULT GetUdfFeatureOfRGE(KVRIRGE* iRGE, KVRIUdfFeature** ioUdf);
  HRESULT CheckApplicativeAttributesOfGeometry(KVRIMfGeometryAccess_var iGeometry,
                                               KVRUnicodeString** ioIdentifier,
                                               IUnknown* iTechResult);
  HRESULT GetApplicativeIdsOfFaces(KVRListPtrKVRIBRepAccess* iFaces,
                                   KVRUnicodeString** ioIdentifier, KVRRawCollint* oNumbers);
  HRESULT GetFaceList(KVRIMfGeometryAccess_var iGeometry, KVRListPtrKVRIBRepAccess* oFaces,
                      IUnknown* iTechResult);
  // The face numbers of a list under the identifier (chosen from the faces when *ioIdentifier
  // is null, then handed out as a new text): -1 for a face without one. E_FAIL when the
  // attributes cannot be read.
  static HRESULT NumberFaces(const KVRListPtrKVRIBRepAccess& iFaces,
                             KVRUnicodeString** ioIdentifier, std::vector<int>& oNumbers);
  HRESULT ReservedOperation() { return E_NOTIMPL; }
  HRESULT GetResultBodyOfFeature(KVRISpecObject_var iFeature, KVRUnicodeString** ioIdentifier,
                                 IUnknown* iTechResult);
  HRESULT GetTechResultFeatureOfRGE(KVRIRGE* iRGE, KVRIPrtTechResUserFeature** oUserFeature,
                                    KVRISpecObject_var& oBody);
  int GetSpecialTextFlag(IUnknown* iObject);
  HRESULT GetMechanicalToolOfFeature(KVRISpecObject_var iFeature, KVRBaseUnknown_var& oTool,
                                     KVRBaseUnknown_var& oResult);

private:
  HRESULT UdfOfBRepElement(const KVRIMfBRep_var& iElement, KVRIUdfFeature** ioUdf);
  // Appends the accesses of the technological result's faces in its body: S_OK, E_FAIL when
  // no body is found, E_UNEXPECTED when the result cannot be read.
  static HRESULT FacesOfTechResult(IUnknown* iTechResult, KVRListPtrKVRIBRepAccess& ioFaces);
};

// The code extension that creates the service object.
class KVR_EXPORT KVRETPSUdfSchemaServicesCodeExt : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRETPSUdfSchemaServicesCodeExt, KVRBaseUnknown)
};
