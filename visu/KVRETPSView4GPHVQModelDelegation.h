// The 2D-layout delegation of annotation views: a view's layout is delegated when its
// tolerancing side names an object to delegate to. It holds no data.
#pragma once

#include "vis/KVRI4GPHVQModelDelegation.h"

class KVR_EXPORT KVRETPSView4GPHVQModelDelegation : public KVRI4GPHVQModelDelegation {
  KVR_DECLARE_CLASS(KVRETPSView4GPHVQModelDelegation, KVRBaseUnknown, KVRI4GPHVQModelDelegation)
public:
  KVRETPSView4GPHVQModelDelegation();
  ~KVRETPSView4GPHVQModelDelegation() override;

  int IsDelegated() override;
};
