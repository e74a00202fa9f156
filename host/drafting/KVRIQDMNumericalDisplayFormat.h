// The numerical display formats of an annotation, one per format type: the name of the
// description of the drafting standard, the precision in decimals, the display factor and
// the number of factors the description offers.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIQDMNumericalDisplayFormat : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMNumericalDisplayFormat, KVRBaseUnknown)
public:
  // 0 the main format, 1 the secondary one.
  using NumFormatType = unsigned int;
  static constexpr NumFormatType MainFormat = 0;
  static constexpr NumFormatType SecondaryFormat = 1;

  // position 1: decimals; E_FAIL when the object has no format of that type.
  virtual HRESULT GetPrecision(NumFormatType iType, int& oDecimals) = 0;
  // position 2: the display factor as stored (a drafting dimension stores it counted from
  // the last factor).
  virtual HRESULT GetDisplayFactor(NumFormatType iType, int& oFactor) = 0;
  // position 3: the number of factors of the format's description in the object's standard.
  virtual HRESULT GetNumberOfFactors(NumFormatType iType, int& oCount) = 0;
  // position 4: the 16-character name of the description.
  virtual HRESULT GetDescriptionName(NumFormatType iType, KVRUnicodeString& oName) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMNumericalDisplayFormat);
