// Number texts of semantic annotations as their numerical display writes them.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRTPSSemanticGDTAdvance {
public:
  // Writes a number text ("1.250") the way the main numerical format of iObject writes values:
  // trailing zeros of the fraction and a bare decimal point go, and the point becomes the
  // format's decimal separator. oCount is the number of characters taken away. A text with an
  // exponent keeps its digits. E_FAIL and the text unchanged when the object has no format.
  static HRESULT ReplaceTrailingZeroAndSeparator(KVRBaseUnknown* iObject, KVRUnicodeString& ioText,
                                                 int& oCount);
};
