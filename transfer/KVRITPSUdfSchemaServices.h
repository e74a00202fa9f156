// The tolerancing-schema services: annotations recorded against the numbered faces of a
// user-defined feature instance, and the ownership questions other subsystems ask of RGE and
// features. Made by name: KVRInstantiateComponent("KVRETPSUdfSchemaServices", ...).
#pragma once

#include "feature/KVRISpecObject.h"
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
  // 2 to 10: the creation check, the geometry tags and the geometry mapping of schemas come
  // with the schema operations.
  virtual HRESULT Reserved2() = 0;
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  virtual HRESULT Reserved5() = 0;
  virtual HRESULT Reserved6() = 0;
  virtual HRESULT Reserved7() = 0;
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
