// Conversions between byte arrays and their base64 text.
#pragma once

#include "om/KVRTypes.h"

#include <string>

class KVR_EXPORT KVRCodePage {
public:
  // Decodes base64 (RFC 4648 alphabet, '=' padding, no other characters) into a new byte
  // array of oSize bytes that the caller deletes with delete[]. E_INVALIDARG for a null text,
  // E_FAIL for a malformed one; both leave the outputs null and 0.
  static HRESULT ConvertFromBase64(const char* iText, unsigned char*& oBytes, unsigned int& oSize);
  static std::string ConvertToBase64(const unsigned char* iBytes, unsigned int iSize);
};
