// Set-management services of the TTRS modeler: who owns an object's TTRS, and the TTRS set
// of an owner.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITTRSSetManagementServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITTRSSetManagementServices, KVRBaseUnknown)
public:
  // position 1: the owner of an object's TTRS (its annotation set), with a reference.
  virtual HRESULT GetOwner(IUnknown* iObject, KVRBaseUnknown** oOwner) = 0;
  // position 2: the TTRS set of an owner, with a reference. iMode 1 finds an existing set;
  // the two last arguments are 0.
  virtual HRESULT GetTTRSSet(IUnknown* iOwner, int iMode, KVRBaseUnknown** oTTRSSet, int iReserved1,
                             int iReserved2) = 0;
};
KVR_DECLARE_HANDLER(KVRITTRSSetManagementServices);

KVR_EXPORT HRESULT CreateKVRITTRSSetManagementServices(KVRITTRSSetManagementServices** oServices);
