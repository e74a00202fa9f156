/*
 * Answers 1 when the extended view names an object to delegate its layout to, and 0 otherwise.
 */
#include "visu/KVRETPSView4GPHVQModelDelegation.h"

#include "om/KVRRegistration.h"
#include "tolerancing/KVRIQDMView.h"

KVRETPSView4GPHVQModelDelegation::KVRETPSView4GPHVQModelDelegation() = default;

KVRETPSView4GPHVQModelDelegation::~KVRETPSView4GPHVQModelDelegation() = default;

int KVRETPSView4GPHVQModelDelegation::IsDelegated() {
  KVRIQDMView_var view(GetImpl());
  KVRBaseUnknown_var delegated;
  // Success alone is not enough: a call that succeeds with a null object still gives 0 below.
  if (!view || FAILED(view->GetDelegatedObject(delegated.OutTyped())))
    return 0;
  return delegated ? 1 : 0;
}

KVR_IMPLEMENT_CLASS(KVRETPSView4GPHVQModelDelegation, CacheExtension, "KVRTPSView")
KVR_BOA_ENTRY(KVRI4GPHVQModelDelegation, KVRETPSView4GPHVQModelDelegation)
