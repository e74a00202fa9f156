// Makes the objects that point at model objects from an assembly: pointing objects and the
// link objects of an object seen through an instance.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"

#include "feature/KVRILinkableObject.h"
#include "product/KVRIProduct.h"

class KVR_EXPORT KVRIPrdAppFactory : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPrdAppFactory, KVRBaseUnknown)
public:
  // position 1: a new pointing object (answering KVRIPrdPointing) on iObject, with a
  // reference for the caller; E_FAIL and null for a null object.
  virtual HRESULT CreatePointingObject(KVRBaseUnknown* iObject, KVRBaseUnknown** oPointing) = 0;
  // position 2: a new link object on iLinkable seen through iInstance, with a reference for the
  // caller; E_FAIL and null when either is null.
  virtual HRESULT CreateLinkObject(KVRIProduct* iInstance, KVRILinkableObject* iLinkable,
                                   KVRBaseUnknown** oLink) = 0;
  // position 3: a new list, deleted by the caller, of the pointing objects (KVRIPrdPointing)
  // the product application keeps for the object, in the order they were made.
  virtual HRESULT GetPointingObjects(KVRBaseUnknown* iObject,
                                     KVRListValKVRBaseUnknown_var** oList) = 0;
};
KVR_DECLARE_HANDLER(KVRIPrdAppFactory);
