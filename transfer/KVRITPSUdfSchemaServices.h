// The tolerancing-schema services: annotations recorded against the numbered faces of a
// user-defined feature instance, and the ownership questions other subsystems ask of RGE and
// features. Made by name: KVRInstantiateComponent("KVRETPSUdfSchemaServices", ...).
#pragma once

#include "feature/KVRISpecObject.h"
#include "geometry/KVRIMfGeometryAccess.h"
#include "system/KVRRawCollint.h"
#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVRIRGE;
class KVRIUdfFeature;
class KVRIPrtTechResUserFeature;

class KVR_EXPORT KVRITPSUdfSchemaServices : public virtual IUnknown {
  KVR_DECLARE_INTERFACE(KVRITPSUdfSchemaServices, "{D8127B8E-9CE1-401C-8875-EA36CED5BC2B}")
public:
  // 1: the user-defined feature instance whose result holds the RGE's geometry; a given
  // instance (*ioUdf not null) is compared with the one found.
  virtual HRESULT GetUdfFeatureOfRGE(KVRIRGE* iRGE, KVRIUdfFeature** ioUdf) = 0;
  // 2: S_OK when every face of the geometry (of the technological result when given) carries
  // a number of the schema identifier, S_FALSE when not every face, E_FAIL without faces.
  virtual HRESULT CheckApplicativeAttributesOfGeometry(KVRIMfGeometryAccess_var iGeometry,
                                                       KVRUnicodeString** ioIdentifier,
                                                       IUnknown* iTechResult) = 0;
  // 3 and 4: the creation check of schemas.
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  // 5: the face number of each face (-1 for none) appended to oNumbers when given; S_OK when
  // every face is numbered. *ioIdentifier null: the identifier is chosen and handed out.
  virtual HRESULT GetApplicativeIdsOfFaces(KVRListPtrKVRIBRepAccess* iFaces,
                                           KVRUnicodeString** ioIdentifier,
                                           KVRRawCollint* oNumbers) = 0;
  // 6: the tag writer of RGE.
  virtual HRESULT Reserved6() = 0;
  // 7: appends the faces of the geometry (of the technological result when given); S_OK when
  // a face was listed.
  virtual HRESULT GetFaceList(KVRIMfGeometryAccess_var iGeometry, KVRListPtrKVRIBRepAccess* oFaces,
                              IUnknown* iTechResult) = 0;
  virtual HRESULT Reserved8() = 0;
  virtual HRESULT Reserved9() = 0;
  virtual HRESULT Reserved10() = 0;
  // 11: E_NOTIMPL, whatever its arguments.
  virtual HRESULT ReservedOperation() = 0;
  // 12: the instantiation of a schema.
  virtual HRESULT Reserved12() = 0;
  // 13: the result body of a feature and the schema identifier of its numbered faces.
  virtual HRESULT GetResultBodyOfFeature(KVRISpecObject_var iFeature,
                                         KVRUnicodeString** ioIdentifier,
                                         IUnknown* iTechResult) = 0;
  // 14: the technological-result user feature behind the RGE's geometry, and its body.
  virtual HRESULT GetTechResultFeatureOfRGE(KVRIRGE* iRGE,
                                            KVRIPrtTechResUserFeature** oUserFeature,
                                            KVRISpecObject_var& oBody) = 0;
  // 15 and 16: the schema catalog.
  virtual HRESULT Reserved15() = 0;
  virtual HRESULT Reserved16() = 0;
  // 17: the flag of the object's special text; 0 without one.
  virtual int GetSpecialTextFlag(IUnknown* iObject) = 0;
  // 18: the mapping of schema geometry.
  virtual HRESULT Reserved18() = 0;
  // 19: the body that finally contains the feature: the result feature of its tool and its body.
  virtual HRESULT GetMechanicalToolOfFeature(KVRISpecObject_var iFeature, KVRBaseUnknown_var& oTool,
                                             KVRBaseUnknown_var& oResult) = 0;
  // 20 and 21: the creation of a schema and the face mapping by applicative attributes.
  virtual HRESULT Reserved20() = 0;
  virtual HRESULT Reserved21() = 0;
};
KVR_DECLARE_HANDLER(KVRITPSUdfSchemaServices);
