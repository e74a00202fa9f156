// A dimension that applies to several features: their count and the dimension's TTRS.
#pragma once

#include "om/KVRHandler.h"

class KVRITTRS;

class KVR_EXPORT KVRITPSDimRepetition : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSDimRepetition, KVRBaseUnknown)
public:
  // position 1: the count of features.
  virtual HRESULT GetRepetitionCount(int* oCount) = 0;
  // position 2: the dimension's first TTRS with a reference; E_FAIL and null when none.
  virtual HRESULT GetRepetitionTTRS(KVRITTRS** oTTRS) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSDimRepetition);
