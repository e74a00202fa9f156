// The RGE factory of a TTRS container.
#pragma once

#include "ttrs/KVRIRGE.h"

class KVR_EXPORT KVRIRGEFactory : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIRGEFactory, KVRBaseUnknown)
public:
  // position 1: the RGE standing on a support element (iMode is 0). A face gives its RGE, made
  // on first request; a null support answers E_INVALIDARG and a null RGE.
  virtual HRESULT CreateRGE(const KVRBaseUnknown_var& iSupport, KVRIRGE_var& oRGE, int iMode) = 0;
};
KVR_DECLARE_HANDLER(KVRIRGEFactory);
