// The relation analyser of two elements (TPS 37): the elements are given, the relation is
// computed, then its code is read (-1 before a computation; 2 for related elements).
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSRelationAnalyser : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSRelationAnalyser, KVRBaseUnknown)
public:
  // position 1
  virtual HRESULT SetFirstElement(KVRBaseUnknown* iElement) = 0;
  // position 2
  virtual HRESULT SetSecondElement(KVRBaseUnknown* iElement) = 0;
  // positions 3 and 4
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  // position 5: E_FAIL when the relation cannot be evaluated (an element is missing).
  virtual HRESULT Compute() = 0;
  // position 6
  virtual HRESULT GetRelationCode(int* oCode) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSRelationAnalyser);
