/*
 * Converts bytes to base64 text and back, working on groups of three bytes and four characters
 * through a 24-bit number. Both directions share one alphabet, in which a character's position is
 * its six-bit value.
 */
#include "system/KVRCodePage.h"

#include <cstring>
#include <vector>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char iChar) {
  // strchr also finds the terminating zero, so a zero character is ruled out first; it would
  // otherwise give 64.
  const char* found = iChar ? std::strchr(kAlphabet, iChar) : nullptr;
  return found ? static_cast<int>(found - kAlphabet) : -1;
}

} // namespace

HRESULT KVRCodePage::ConvertFromBase64(const char* iText, unsigned char*& oBytes,
                                       unsigned int& oSize) {
  oBytes = nullptr;
  oSize = 0;
  if (!iText)
    return E_INVALIDARG;
  const std::size_t length = std::strlen(iText);
  if (length % 4 != 0)
    return E_FAIL;
  // '=' may only close the text, once or twice.
  std::size_t padding = 0;
  // The test against the length keeps an empty text from being read before its start. A third '='
  // is not counted and then fails as a character outside the alphabet.
  while (padding < 2 && padding < length && iText[length - 1 - padding] == '=')
    ++padding;
  // Bytes are gathered here first, so a bad character late in the text leaves the outputs null and
  // 0.
  std::vector<unsigned char> bytes;
  for (std::size_t pos = 0; pos < length; pos += 4) {
    unsigned int group = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const bool isPadding = pos + i >= length - padding;
      const int sextet = isPadding ? 0 : SextetOf(iText[pos + i]);
      if (sextet < 0)
        return E_FAIL;
      group = (group << 6) | static_cast<unsigned int>(sextet);
    }
    // Padding shortens the last group: "TWE=" gives the group 0x4D6100 and a count of 2, so the
    // bytes 0x4D and 0x61.
    const std::size_t count = pos + 4 == length ? 3 - padding : 3;
    for (std::size_t i = 0; i < count; ++i)
      bytes.push_back(static_cast<unsigned char>(group >> (16 - 8 * i)));
  }
  oSize = static_cast<unsigned int>(bytes.size());
  // An empty text succeeds with size 0 and still gets an array, so the caller can delete it as
  // usual.
  oBytes = new unsigned char[bytes.empty() ? 1 : bytes.size()];
  if (!bytes.empty())
    std::memcpy(oBytes, bytes.data(), bytes.size());
  return S_OK;
}

std::string KVRCodePage::ConvertToBase64(const unsigned char* iBytes, unsigned int iSize) {
  std::string text;
  if (!iBytes)
    return text;
  for (unsigned int pos = 0; pos < iSize; pos += 3) {
    const unsigned int remaining = iSize - pos;
    unsigned int group = static_cast<unsigned int>(iBytes[pos]) << 16;
    if (remaining > 1)
      group |= static_cast<unsigned int>(iBytes[pos + 1]) << 8;
    if (remaining > 2)
      group |= iBytes[pos + 2];
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    // Missing bytes count as zero bits and their characters become '=': the single byte 0x4D gives
    // "TQ==".
    text += remaining > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    text += remaining > 2 ? kAlphabet[group & 63] : '=';
  }
  return text;
}
