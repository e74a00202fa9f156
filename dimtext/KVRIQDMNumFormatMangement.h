// The number-format manager of tolerance targets, reference frames, annotation sets and
// dimensions: values written as the object's numerical format prescribes, and the name of
// its unit.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIQDMNumFormatMangement : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMNumFormatMangement, KVRBaseUnknown)
public:
  // The format type is 0 for the main format, 1 for the secondary one.
  virtual KVRUnicodeString GetValueStringAsPerFormat(const double& iValue, unsigned int iFormatType,
                                                     unsigned char iShowPlus) = 0;
  virtual KVRUnicodeString GetValueStringWithPrecision(const double& iValue,
                                                       const int& iDecimals) = 0;
  virtual HRESULT GetFormatUnitName(KVRUnicodeString& oUnitName, unsigned int iFormatType) = 0;
  virtual int IsSecondaryFormatDefined() = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMNumFormatMangement);
