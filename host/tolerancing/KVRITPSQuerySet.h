// The set-content query of an annotation set: which member lists to collect and how to filter
// the collected members by the interfaces they answer.
#pragma once

#include "om/KVRIUnknownList.h"
#include "system/KVRRawCollPV.h"

// The query: kind mask 2 collects the set's annotations, 32 its second member list; the
// filter mode (0 to 4) says how the members are tested against the interfaces, which are
// pointers to interface identifiers (1-based; null entries are skipped).
struct KVR_EXPORT KVRTPSQuerySetRecord {
  unsigned int kindMask = 0;
  unsigned int filterMode = 0;
  KVRRawCollPV interfaces;
};

class KVR_EXPORT KVRITPSQuerySet : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSQuerySet, KVRBaseUnknown)
public:
  // position 1: the members that the query selects, as a new list for the caller; S_FALSE and
  // no list when none is selected.
  virtual HRESULT QuerySetContent(const KVRTPSQuerySetRecord* iQuery, KVRIUnknownList** oList) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSQuerySet);
