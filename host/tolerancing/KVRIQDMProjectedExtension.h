// The projected extension of a datum: its flag and its text as written in a compartment.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIQDMProjectedExtension : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMProjectedExtension, KVRBaseUnknown)
public:
  // position 1: 1 when the projected extension is shown.
  virtual HRESULT IsProjected(KVRBoolean* oProjected) = 0;
  // position 2: the text of the values ("25"), preceded by "(P)" when iWithSymbol is set;
  // iNumberFormat, a number-format manager or null, gives the format of the values (ours:
  // the stand-in writes them with "%g").
  virtual HRESULT GetText(KVRBoolean iWithSymbol, KVRBaseUnknown* iNumberFormat,
                          KVRUnicodeString& oText) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMProjectedExtension);
