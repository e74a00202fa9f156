// A drafting standard.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIDftStandard : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDftStandard, KVRBaseUnknown)
public:
  // position 1
  virtual HRESULT GetStandardName(KVRUnicodeString& oName) = 0;
  // position 2 (ours): the type and the value count of a parameter of the standard (type 7: a
  // list of texts); E_FAIL for a parameter the standard does not have.
  virtual HRESULT GetParameterInfo(const char* iName, int& oType, int& oCount) = 0;
  // position 3 (ours): the first iCount texts of a text-list parameter into oValues; E_FAIL for
  // a missing parameter, one of another type, a null array or a count above its own.
  virtual HRESULT GetParameterTexts(const char* iName, KVRUnicodeString* oValues, int iCount) = 0;
};
KVR_DECLARE_HANDLER(KVRIDftStandard);
