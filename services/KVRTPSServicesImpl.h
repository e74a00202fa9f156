// The implementation of the general services: the component behind numbers 56 and 0. It owns
// the K1 and K2 delegates (components 57 and 58), made on first need.
#pragma once

#include "services/KVRTPSServices.h"

class KVR_EXPORT KVRTPSServicesImpl : public KVRTPSServices {
  KVR_DECLARE_CLASS(KVRTPSServicesImpl, KVRBaseUnknown)
public:
  KVRTPSServicesImpl();
  ~KVRTPSServicesImpl() override;

  // Sends the object to the delegate of its generation (its fourth method).
  HRESULT DispatchToGenerationDelegate(IUnknown* iObject, void* iArgument);
  // Sends both arguments to the K2 delegate (its thirteenth method).
  virtual HRESULT DispatchToK2Delegate(void* iFirst, void* iSecond);

private:
  // The delegate of component iNumber in ioDelegate, made when still missing; false when it
  // cannot be made (the next call tries again).
  static bool EnsureDelegate(int iNumber, KVRIQDMServices_var& ioDelegate);

  KVRIQDMServices_var _K1Delegate;
  KVRIQDMServices_var _K2Delegate;
};
