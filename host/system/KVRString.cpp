/*
 * Converts both ways between narrow UTF-8 bytes and Unicode text.
 */
#include "system/KVRString.h"

KVRString::KVRString(const KVRUnicodeString& iText) : _text(iText.ConvertToUTF8()) {}

KVRUnicodeString KVRString::ConvertToUnicodeString() const {
  return KVRUnicodeString(_text);
}
