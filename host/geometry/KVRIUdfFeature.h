// A user-defined feature instance, whose result holds the geometry made from its template: its
// parameters and the role each plays.
#pragma once

#include "om/KVRHandler.h"
#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIUdfFeature : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIUdfFeature, KVRBaseUnknown)
public:
  // position 1: the parameters, in the order of the template.
  virtual HRESULT GetParameters(KVRListValKVRBaseUnknown_var& oParameters) = 0;
  // position 2: the role of one of its parameters ("Threaded", ...); E_FAIL for an object that
  // is none of its parameters.
  virtual HRESULT GetRoleName(KVRBaseUnknown* iParameter, KVRUnicodeString& oRole) = 0;
};
KVR_DECLARE_HANDLER(KVRIUdfFeature);
