// The drafting standards carried by an object (an annotation set's drafting container).
#pragma once

#include "drafting/KVRIDftStandard.h"

class KVR_EXPORT KVRIDftStandardManager : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDftStandardManager, KVRBaseUnknown)
public:
  // position 1: the name of the current standard as a new wide text that the caller frees
  // with KVRFreeWideString.
  virtual HRESULT GetCurrentStandardName(wchar_t** oName) = 0;
  // position 2: the standard of that name, with a reference; E_FAIL and null when the
  // object carries no such standard.
  virtual HRESULT GetStandard(const wchar_t* iName, KVRIDftStandard** oStandard) = 0;
  // position 3 (ours): the name of the current standard as a new character text that the
  // caller frees with KVRFreeString.
  virtual HRESULT GetCurrentStandardName(char** oName) = 0;
};
KVR_DECLARE_HANDLER(KVRIDftStandardManager);
