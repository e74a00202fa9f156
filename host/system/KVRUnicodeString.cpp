/*
 * Holds text as UTF-16 units and converts at the edges. Narrow input is decoded to code points by
 * DecodeUTF8 and stored by AppendCodePoint; output takes the reverse path through DecodeUTF16 and
 * AppendUTF8. Malformed sequences become U+FFFD in these decoders instead of stopping the
 * conversion. Searching, cutting and replacing work directly on the units, without decoding.
 * Numbers pass through narrow text, where FormatNumber and ScanNumber check the caller's format
 * before it is used.
 */
#include "system/KVRUnicodeString.h"

#include "system/NumberFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t iCode) {
  return iCode >= 0xD800 && iCode <= 0xDFFF;
}

// Stores one code point as one or two units, replacing surrogates and values above U+10FFFF by
// U+FFFD. U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give the
// pair D83D DE00.
void AppendCodePoint(std::u16string& ioUnits, char32_t iCode) {
  if (iCode > 0x10FFFF || IsSurrogate(iCode))
    iCode = kReplacement;
  if (iCode < 0x10000) {
    ioUnits.push_back(static_cast<char16_t>(iCode));
    return;
  }
  iCode -= 0x10000;
  ioUnits.push_back(static_cast<char16_t>(0xD800 + (iCode >> 10)));
  ioUnits.push_back(static_cast<char16_t>(0xDC00 + (iCode & 0x3FF)));
}

// Decodes one UTF-8 sequence at ioPos; a malformed, overlong or truncated sequence gives
// U+FFFD and consumes one byte, so decoding always moves on.
char32_t DecodeUTF8(const unsigned char* iText, std::size_t iSize, std::size_t& ioPos) {
  const unsigned char lead = iText[ioPos];
  if (lead < 0x80) {
    ++ioPos;
    return lead;
  }
  int extra = 0;
  char32_t code = 0;
  // The smallest code that needs this sequence length. It exposes overlong forms: C0 80 decodes to
  // 0, below 0x80, and ends as two U+FFFD, one per byte.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, code = lead & 0x07, minimum = 0x10000;
  } else {
    ++ioPos;
    return kReplacement;
  }
  // The index of the last byte must lie inside the text, or the loop below would read past the
  // end.
  if (ioPos + extra >= iSize) {
    ++ioPos;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = iText[ioPos + i];
    if ((next & 0xC0) != 0x80) {
      ++ioPos;
      return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
    code = (code << 6) | (next & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || IsSurrogate(code)) {
    ++ioPos;
    return kReplacement;
  }
  ioPos += extra + 1;
  return code;
}

// Decodes the code point at ioPos of UTF-16 units; a lone surrogate gives U+FFFD.
char32_t DecodeUTF16(const std::u16string& iUnits, std::size_t& ioPos) {
  const char32_t first = iUnits[ioPos++];
  // A high surrogate is joined only with a low one right after it. Any other unit there is not
  // consumed and is decoded by the next call.
  if (first >= 0xD800 && first <= 0xDBFF && ioPos < iUnits.size()) {
    const char32_t second = iUnits[ioPos];
    if (second >= 0xDC00 && second <= 0xDFFF) {
      ++ioPos;
      return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }
  }
  return IsSurrogate(first) ? kReplacement : first;
}

// Does not check the code itself: it relies on DecodeUTF16, which gives neither surrogates nor
// values above U+10FFFF. U+00E9 becomes C3 A9.
void AppendUTF8(std::string& ioText, char32_t iCode) {
  if (iCode < 0x80) {
    ioText.push_back(static_cast<char>(iCode));
  } else if (iCode < 0x800) {
    ioText.push_back(static_cast<char>(0xC0 | (iCode >> 6)));
    ioText.push_back(static_cast<char>(0x80 | (iCode & 0x3F)));
  } else if (iCode < 0x10000) {
    ioText.push_back(static_cast<char>(0xE0 | (iCode >> 12)));
    ioText.push_back(static_cast<char>(0x80 | ((iCode >> 6) & 0x3F)));
    ioText.push_back(static_cast<char>(0x80 | (iCode & 0x3F)));
  } else {
    ioText.push_back(static_cast<char>(0xF0 | (iCode >> 18)));
    ioText.push_back(static_cast<char>(0x80 | ((iCode >> 12) & 0x3F)));
    ioText.push_back(static_cast<char>(0x80 | ((iCode >> 6) & 0x3F)));
    ioText.push_back(static_cast<char>(0x80 | (iCode & 0x3F)));
  }
}

bool IsBlank(char16_t iUnit) {
  return iUnit == u' ' || iUnit == u'\t';
}

template <class T> int BuildNumber(std::u16string& ioUnits, T iValue, const char* iFormat) {
  std::string text;
  if (!kvrhost::FormatNumber(iValue, iFormat, text))
    return 0;
  // Assigned only once the formatting has succeeded, which keeps the old text when a format is
  // refused. The result is decoded as UTF-8, so literal text in the format may hold more than
  // ASCII.
  ioUnits = KVRUnicodeString(text).GetUnits();
  return 1;
}

template <class T> int ReadNumber(const KVRUnicodeString& iText, T* oValue, const char* iFormat) {
  if (!oValue)
    return 0;
  // The number goes into a local first, so the caller's variable is untouched by a failed read.
  T value{};
  if (kvrhost::ScanNumber(iText.ConvertToUTF8(), iFormat, value) != 1)
    return 0;
  *oValue = value;
  return 1;
}

} // namespace

KVRUnicodeString::KVRUnicodeString(const char* iUTF8) {
  BuildFromChar(iUTF8);
}

KVRUnicodeString::KVRUnicodeString(const std::string& iUTF8) {
  // Passing c_str() makes the first zero byte the end of the text, as in the pointer form.
  BuildFromChar(iUTF8.c_str());
}

KVRUnicodeString::KVRUnicodeString(const std::u16string& iUnits) : _units(iUnits) {}

KVRUnicodeString::KVRUnicodeString(std::u16string&& iUnits) : _units(std::move(iUnits)) {}

void KVRUnicodeString::BuildFromChar(const char* iUTF8) {
  _units.clear();
  if (!iUTF8)
    return;
  const auto* bytes = reinterpret_cast<const unsigned char*>(iUTF8);
  const std::size_t size = std::strlen(iUTF8);
  for (std::size_t pos = 0; pos < size;)
    AppendCodePoint(_units, DecodeUTF8(bytes, size, pos));
}

std::string KVRUnicodeString::ConvertToChar() const {
  return ConvertToUTF8();
}

std::string KVRUnicodeString::ConvertToUTF8() const {
  std::string text;
  // A lower bound only: ASCII takes one byte per unit, while other characters take more and let
  // the string grow.
  text.reserve(_units.size());
  for (std::size_t pos = 0; pos < _units.size();)
    AppendUTF8(text, DecodeUTF16(_units, pos));
  return text;
}

void KVRUnicodeString::BuildFromWChar(const wchar_t* iText) {
  _units.clear();
  if (!iText)
    return;
  // The width of wchar_t is settled at compile time. 16-bit input is copied unit by unit, lone
  // surrogates included; 32-bit input goes through AppendCodePoint, which splits large codes and
  // replaces invalid ones.
  if constexpr (sizeof(wchar_t) == 2) {
    for (; *iText; ++iText)
      _units.push_back(static_cast<char16_t>(*iText));
  } else {
    for (; *iText; ++iText)
      AppendCodePoint(_units, static_cast<char32_t>(*iText));
  }
}

int KVRUnicodeString::ConvertToWChar(wchar_t* oBuffer, int iMax) const {
  if (!oBuffer || iMax < 1)
    return -1;
  int written = 0;
  for (std::size_t pos = 0; pos < _units.size();) {
    std::size_t next = pos;
    const char32_t code = DecodeUTF16(_units, next);
    // A pair needs two places in a 16-bit buffer and one in a 32-bit buffer.
    const int needed = (sizeof(wchar_t) == 2 && code >= 0x10000) ? 2 : 1;
    // One place stays reserved for the terminator. With 16-bit wchar_t and iMax 2, a pair does not
    // fit in the single free place, so the result is empty and the answer 0.
    if (written + needed > iMax - 1)
      break;
    if constexpr (sizeof(wchar_t) == 2) {
      // Copies the stored units, not the decoded code, so a lone surrogate stays as it is here but
      // becomes U+FFFD in the 32-bit branch.
      for (std::size_t i = pos; i < next; ++i)
        oBuffer[written++] = static_cast<wchar_t>(_units[i]);
    } else {
      oBuffer[written++] = static_cast<wchar_t>(code);
    }
    pos = next;
  }
  oBuffer[written] = 0;
  return written;
}

void KVRUnicodeString::BuildFromUCChar(const char16_t* iUnits, int iLength) {
  _units.clear();
  if (!iUnits)
    return;
  // A length of 0 or more is taken literally: zero units are kept, and iUnits must hold at least
  // that many units.
  if (iLength < 0)
    _units.assign(iUnits);
  else
    _units.assign(iUnits, static_cast<std::size_t>(iLength));
}

const char16_t* KVRUnicodeString::ConvertToUCChar() const {
  return _units.c_str();
}

int KVRUnicodeString::GetLengthInChar() const {
  // Counts units, as the indexes of the other methods do: a character above U+FFFF counts as 2.
  return static_cast<int>(_units.size());
}

KVRUnicodeString KVRUnicodeString::SubString(int iStart, int iLength) const {
  const std::int64_t size = static_cast<std::int64_t>(_units.size());
  const std::int64_t first = std::clamp<std::int64_t>(iStart, 0, size);
  // The end is computed from the unclamped start, in 64 bits so that the sum cannot overflow. On
  // "ABCDEF", a start of -2 with length 5 ends at 3 and gives "ABC".
  const std::int64_t last =
      std::clamp<std::int64_t>(static_cast<std::int64_t>(iStart) + iLength, 0, size);
  if (last <= first)
    return KVRUnicodeString();
  return KVRUnicodeString(
      _units.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first)));
}

int KVRUnicodeString::SearchSubString(const KVRUnicodeString& iPattern, int iFrom) const {
  // A start equal to the length is accepted and simply finds nothing.
  if (iPattern._units.empty() || iFrom < 0 || static_cast<std::size_t>(iFrom) > _units.size())
    return -1;
  const std::size_t found = _units.find(iPattern._units, static_cast<std::size_t>(iFrom));
  return found == std::u16string::npos ? -1 : static_cast<int>(found);
}

int KVRUnicodeString::ReplaceSubString(const KVRUnicodeString& iOld, const KVRUnicodeString& iNew) {
  // An empty pattern would match everywhere without advancing, so it is refused first.
  if (iOld._units.empty())
    return 0;
  // Copies guard against iOld or iNew being this very text.
  const std::u16string oldUnits = iOld._units;
  const std::u16string newUnits = iNew._units;
  std::u16string result;
  int count = 0;
  std::size_t pos = 0;
  // The search goes on in the old text behind each match, while the output grows apart from it.
  // Replacing "aa" by "b" in "aaa" gives "ba" and a count of 1.
  for (std::size_t found; (found = _units.find(oldUnits, pos)) != std::u16string::npos;
       pos = found + oldUnits.size()) {
    result.append(_units, pos, found - pos);
    result.append(newUnits);
    ++count;
  }
  result.append(_units, pos, std::u16string::npos);
  _units = std::move(result);
  return count;
}

HRESULT KVRUnicodeString::ReplaceSubString(int iStart, int iLength, const KVRUnicodeString& iNew) {
  if (iStart < 0 || static_cast<std::size_t>(iStart) > _units.size() || iLength < 0)
    return E_INVALIDARG;
  const std::u16string newUnits = iNew._units;
  // A start equal to the length appends, and a length past the end is cut by the library. The
  // arguments are checked beforehand, since a start beyond the text would throw.
  _units.replace(static_cast<std::size_t>(iStart), static_cast<std::size_t>(iLength), newUnits);
  return S_OK;
}

KVRUnicodeString& KVRUnicodeString::Append(const KVRUnicodeString& iOther) {
  _units.append(iOther._units);
  return *this;
}

int KVRUnicodeString::Compare(const KVRUnicodeString& iOther) const {
  return _units == iOther._units ? 1 : 0;
}

void KVRUnicodeString::ToUpper() {
  // Works unit by unit without decoding: surrogates and other non-ASCII units lie outside the
  // tested range, and the length does not change.
  for (char16_t& unit : _units)
    if (unit >= u'a' && unit <= u'z')
      unit = static_cast<char16_t>(unit - u'a' + u'A');
}

void KVRUnicodeString::ToLower() {
  for (char16_t& unit : _units)
    if (unit >= u'A' && unit <= u'Z')
      unit = static_cast<char16_t>(unit - u'A' + u'a');
}

void KVRUnicodeString::Strip() {
  std::size_t first = 0;
  std::size_t last = _units.size();
  while (first < last && IsBlank(_units[first]))
    ++first;
  // Bounded by first, so a text of blanks alone ends with both indexes equal and becomes empty.
  while (last > first && IsBlank(_units[last - 1]))
    --last;
  _units = _units.substr(first, last - first);
}

char16_t KVRUnicodeString::CharAt(int iIndex) const {
  // A zero answer is not proof of a bad index, since the text may itself hold a zero unit.
  if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= _units.size())
    return 0;
  return _units[static_cast<std::size_t>(iIndex)];
}

void KVRUnicodeString::Resize(int iLength, char16_t iFill) {
  _units.resize(static_cast<std::size_t>(std::max(iLength, 0)), iFill);
}

// The type of iValue selects the FormatNumber overload and thereby the conversions allowed: 5 with
// "%03d" gives "005", while "%ld" is refused for an int.
int KVRUnicodeString::BuildFromNum(int iValue, const char* iFormat) {
  return BuildNumber(_units, iValue, iFormat);
}
int KVRUnicodeString::BuildFromNum(unsigned int iValue, const char* iFormat) {
  return BuildNumber(_units, iValue, iFormat);
}
int KVRUnicodeString::BuildFromNum(long iValue, const char* iFormat) {
  return BuildNumber(_units, iValue, iFormat);
}
int KVRUnicodeString::BuildFromNum(unsigned long iValue, const char* iFormat) {
  return BuildNumber(_units, iValue, iFormat);
}
int KVRUnicodeString::BuildFromNum(double iValue, const char* iFormat) {
  return BuildNumber(_units, iValue, iFormat);
}

// Reading stops at the first character that cannot belong to the number, and what follows is not
// compared with the rest of the format: "12abc" gives 12.
int KVRUnicodeString::ConvertToNum(int* oValue, const char* iFormat) const {
  return ReadNumber(*this, oValue, iFormat);
}
int KVRUnicodeString::ConvertToNum(unsigned int* oValue, const char* iFormat) const {
  return ReadNumber(*this, oValue, iFormat);
}
int KVRUnicodeString::ConvertToNum(long* oValue, const char* iFormat) const {
  return ReadNumber(*this, oValue, iFormat);
}
int KVRUnicodeString::ConvertToNum(unsigned long* oValue, const char* iFormat) const {
  return ReadNumber(*this, oValue, iFormat);
}
int KVRUnicodeString::ConvertToNum(double* oValue, const char* iFormat) const {
  return ReadNumber(*this, oValue, iFormat);
}

KVRUnicodeString operator+(const KVRUnicodeString& iA, const KVRUnicodeString& iB) {
  // Works on a copy, so both operands stay unchanged.
  KVRUnicodeString result(iA);
  result.Append(iB);
  return result;
}
