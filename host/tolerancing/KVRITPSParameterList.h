// The parameter list of a dimension: the knowledge parameters it lists besides those of its
// value attributes.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRRawCollPV.h"

class KVR_EXPORT KVRITPSParameterList : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSParameterList, KVRBaseUnknown,
                             "{929D0DE6-7A16-11D6-BE3B-0002B33E3953}")
public:
  // position 1
  virtual HRESULT ParameterListReserved1() { return E_NOTIMPL; }
  // position 2: *oParameters a new list (deleted by the caller) of the parameters as
  // KVRBaseUnknown pointers that hold no reference; *oOwner the object that owns them, with a
  // reference for the caller.
  virtual HRESULT GetParameters(KVRRawCollPV** oParameters, KVRBaseUnknown** oOwner) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSParameterList);
