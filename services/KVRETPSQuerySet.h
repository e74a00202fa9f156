// The set-content query of annotation sets: the members of the lists a query names, filtered
// by the interfaces they answer.
#pragma once

#include "tolerancing/KVRITPSQuerySet.h"

class KVR_EXPORT KVRETPSQuerySet : public KVRITPSQuerySet {
  KVR_DECLARE_CLASS(KVRETPSQuerySet, KVRBaseUnknown, KVRITPSQuerySet)
public:
  KVRETPSQuerySet();
  ~KVRETPSQuerySet() override;

  HRESULT QuerySetContent(const KVRTPSQuerySetRecord* iQuery, KVRIUnknownList** oList) override;
};
