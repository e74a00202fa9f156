// The number-format manager of tolerance targets, reference frames, annotation sets and
// dimensions: values written as the object's numerical format prescribes, and the name of
// its unit.
#pragma once

#include "drafting/KVRIQDMNumericalDisplayFormat.h"
#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIQDMNumFormatMangement : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMNumFormatMangement, KVRBaseUnknown)
public:
  using NumFormatType = KVRIQDMNumericalDisplayFormat::NumFormatType;

  // The format type is 0 for the main format, 1 for the secondary one.
  virtual KVRUnicodeString GetValueStringAsPerFormat(const double& iValue,
                                                     NumFormatType iFormatType,
                                                     unsigned char iShowPlus) = 0;
  virtual KVRUnicodeString GetValueStringWithPrecision(const double& iValue,
                                                       const int& iDecimals) = 0;
  // The unit of the format ("MM", "INCH", "DEGMINSEC", ...); E_FAIL with an empty name when
  // none results.
  virtual HRESULT GetFormatUnitName(KVRUnicodeString& oUnitName, NumFormatType iFormatType) = 0;
  // 1 when the object carries a secondary format.
  virtual int IsSecondaryFormatDefined() = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMNumFormatMangement);
