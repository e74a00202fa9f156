/*
 * Formats and reads single numbers with formats supplied by the caller, after checking that the
 * format fits the argument's type. FindConversion is the common gate: it walks the format, lets
 * ParseConversion take the one conversion apart and Suits compare it with the number kind.
 * Formatting then hands the format to snprintf. Reading does not call scanf: TakeField matches the
 * text before the conversion and cuts out the number's characters, which the strto functions
 * convert, so overflow can be detected and refused.
 */
#include "system/NumberFormat.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace kvrhost {
namespace {

// One conversion of a format: where it starts and ends, its length modifier ('l' or 0), its
// conversion letter and its field width (0 when none).
struct Conversion {
  std::size_t start = 0;
  std::size_t end = 0;
  char length = 0;
  char letter = 0;
  int width = 0;
};

// Widths and precisions are limited to 3 digits so that a format cannot ask for a huge text.
constexpr int kMaxNumberDigits = 3;

bool IsDigit(char iC) {
  return iC >= '0' && iC <= '9';
}
bool IsSpace(char iC) {
  // strchr also finds the terminating zero of its list, so the end of a string must be excluded
  // first; the letter tests below do the same.
  return iC != 0 && std::strchr(" \t\n\v\f\r", iC) != nullptr;
}
bool IsFloatLetter(char iC) {
  return iC != 0 && std::strchr("fFeEgGaA", iC) != nullptr;
}
bool IsUnsignedLetter(char iC) {
  return iC != 0 && std::strchr("uoxX", iC) != nullptr;
}
bool IsSignedLetter(char iC) {
  return iC == 'd' || iC == 'i';
}

// The length modifier must match exactly, since a wrong one would make the C library read or write
// an argument of another size.
bool Suits(const Conversion& iConv, NumberKind iKind, bool iScan) {
  switch (iKind) {
  case NumberKind::Int:
    return iConv.length == 0 && IsSignedLetter(iConv.letter);
  case NumberKind::UInt:
    return iConv.length == 0 && IsUnsignedLetter(iConv.letter);
  case NumberKind::Long:
    return iConv.length == 'l' && IsSignedLetter(iConv.letter);
  case NumberKind::ULong:
    return iConv.length == 'l' && IsUnsignedLetter(iConv.letter);
  case NumberKind::Double:
    // scanf needs "l" to store a double; printf takes either.
    return IsFloatLetter(iConv.letter) && (iConv.length == 'l' || (!iScan && iConv.length == 0));
  }
  return false;
}

// Reads up to kMaxNumberDigits digits at ioPos; false when there are more.
bool ReadDigits(const char* iFormat, std::size_t& ioPos, int& oValue) {
  oValue = 0;
  int count = 0;
  for (; IsDigit(iFormat[ioPos]); ++ioPos, ++count) {
    // The fourth digit is refused, which keeps the value at 999 or less and the sum free of
    // overflow. No digits at all is accepted and gives 0.
    if (count == kMaxNumberDigits)
      return false;
    oValue = oValue * 10 + (iFormat[ioPos] - '0');
  }
  return true;
}

// Parses the conversion that starts with the '%' at iStart (not "%%").
std::optional<Conversion> ParseConversion(const char* iFormat, std::size_t iStart, bool iScan) {
  Conversion conv;
  conv.start = iStart;
  std::size_t pos = iStart + 1;
  bool alternate = false;
  if (!iScan) {
    for (; iFormat[pos] && std::strchr("-+ #0", iFormat[pos]); ++pos)
      alternate = alternate || iFormat[pos] == '#';
  }
  if (!ReadDigits(iFormat, pos, conv.width))
    return std::nullopt;
  // Scanning has no flags, so digits are a width, and a width of zero such as "%0d" is refused.
  if (iScan && pos > iStart + 1 && conv.width == 0)
    return std::nullopt;
  if (!iScan && iFormat[pos] == '.') {
    int precision = 0;
    ++pos;
    if (!ReadDigits(iFormat, pos, precision))
      return std::nullopt;
  }
  // Takes a single 'l'. In "%lld" the second one is then read as the letter and refused.
  if (iFormat[pos] == 'l') {
    conv.length = 'l';
    ++pos;
  }
  conv.letter = iFormat[pos];
  if (!IsSignedLetter(conv.letter) && !IsUnsignedLetter(conv.letter) && !IsFloatLetter(conv.letter))
    return std::nullopt;
  // '#' is only defined for octal, hexadecimal and floating conversions.
  if (alternate && (IsSignedLetter(conv.letter) || conv.letter == 'u'))
    return std::nullopt;
  conv.end = pos + 1;
  return conv;
}

// The single conversion of a format suited to iKind, or nothing.
std::optional<Conversion> FindConversion(const char* iFormat, NumberKind iKind, bool iScan) {
  if (!iFormat)
    return std::nullopt;
  std::optional<Conversion> found;
  // Runs to the end of the format even after a match, because a second conversion would ask for an
  // argument that is not passed. A format without any conversion leaves found empty and is refused
  // too.
  for (std::size_t pos = 0; iFormat[pos];) {
    if (iFormat[pos] != '%') {
      ++pos;
      continue;
    }
    if (iFormat[pos + 1] == '%') {
      pos += 2;
      continue;
    }
    if (found)
      return std::nullopt;
    found = ParseConversion(iFormat, pos, iScan);
    if (!found || !Suits(*found, iKind, iScan))
      return std::nullopt;
    pos = found->end;
  }
  return found;
}

template <class T>
bool Format(T iValue, const char* iFormat, NumberKind iKind, std::string& oText) {
  // Cleared first, so a refused format leaves an empty text here.
  oText.clear();
  if (!FindConversion(iFormat, iKind, false))
    return false;
  // The first call only measures. The buffer gets one more byte for the terminator that the second
  // call writes, and the resize drops it again: 42 with "%d" measures 2, uses 3 bytes and keeps 2.
  const int size = std::snprintf(nullptr, 0, iFormat, iValue);
  if (size < 0)
    return false;
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), iFormat, iValue);
  text.resize(static_cast<std::size_t>(size));
  oText = std::move(text);
  return true;
}

// Matches the format before the conversion against the text as scanf does (white space matches
// any amount of white space, "%%" a '%', other characters themselves), skips the white space
// before the number and gives the characters the conversion may read.
bool TakeField(const std::string& iText, const char* iFormat, const Conversion& iConv,
               std::string& oField) {
  std::size_t pos = 0;
  auto skipSpaces = [&] {
    while (pos < iText.size() && IsSpace(iText[pos]))
      ++pos;
  };
  for (std::size_t f = 0; f < iConv.start;) {
    const char c = iFormat[f];
    if (IsSpace(c)) {
      skipSpaces();
      ++f;
      continue;
    }
    // Before the conversion a '%' can only be the first half of "%%", so both are stepped over. As
    // in scanf, white space in the text is skipped before it.
    if (c == '%') {
      skipSpaces();
      f += 2;
    } else {
      ++f;
    }
    if (pos >= iText.size() || iText[pos] != c)
      return false;
    ++pos;
  }
  skipSpaces();
  // Ensures that the field holds at least one character, which the sign test in ScanInteger relies
  // on.
  if (pos >= iText.size())
    return false;
  // The width caps what the conversion sees: "%3d" on "12345" reads 123.
  oField = iConv.width > 0 ? iText.substr(pos, static_cast<std::size_t>(iConv.width))
                           : iText.substr(pos);
  return true;
}

// Base 0 lets strtoll choose by prefix, so %i reads "0x1F" as 31 and "017" as 15, while %d reads
// "017" as 17.
int Base(char iLetter) {
  switch (iLetter) {
  case 'i':
    return 0;
  case 'o':
    return 8;
  case 'x':
  case 'X':
    return 16;
  default:
    return 10;
  }
}

template <class T>
int ScanInteger(const std::string& iText, const char* iFormat, NumberKind iKind, T& oValue) {
  const std::optional<Conversion> conv = FindConversion(iFormat, iKind, true);
  std::string field;
  if (!conv || !TakeField(iText, iFormat, *conv, field))
    return 0;
  const char* begin = field.c_str();
  char* end = nullptr;
  // The strto functions set errno on overflow but do not reset it on success, so an old ERANGE
  // would look like a failure.
  errno = 0;
  if constexpr (std::numeric_limits<T>::is_signed) {
    // Read in the widest type and then compared with the limits of T, so a number too large for an
    // int is refused instead of being cut.
    const long long value = std::strtoll(begin, &end, Base(conv->letter));
    if (end == begin || errno == ERANGE || value < std::numeric_limits<T>::min() ||
        value > std::numeric_limits<T>::max())
      return 0;
    oValue = static_cast<T>(value);
  } else {
    // strtoull accepts a minus sign and negates the result as unsigned, turning "-1" into the
    // largest value, so the sign is refused beforehand.
    if (field[0] == '-')
      return 0;
    const unsigned long long value = std::strtoull(begin, &end, Base(conv->letter));
    if (end == begin || errno == ERANGE || value > std::numeric_limits<T>::max())
      return 0;
    oValue = static_cast<T>(value);
  }
  return 1;
}

} // namespace

// The print and scan checks differ for double: "%f" passes here but not in IsScanFormatFor, which
// requires "%lf".
bool IsPrintFormatFor(const char* iFormat, NumberKind iKind) {
  return FindConversion(iFormat, iKind, false).has_value();
}

bool IsScanFormatFor(const char* iFormat, NumberKind iKind) {
  return FindConversion(iFormat, iKind, true).has_value();
}

// Each overload pairs its argument type with the matching kind; the check protects snprintf only
// while the two agree.
bool FormatNumber(int iValue, const char* iFormat, std::string& oText) {
  return Format(iValue, iFormat, NumberKind::Int, oText);
}
bool FormatNumber(unsigned int iValue, const char* iFormat, std::string& oText) {
  return Format(iValue, iFormat, NumberKind::UInt, oText);
}
bool FormatNumber(long iValue, const char* iFormat, std::string& oText) {
  return Format(iValue, iFormat, NumberKind::Long, oText);
}
bool FormatNumber(unsigned long iValue, const char* iFormat, std::string& oText) {
  return Format(iValue, iFormat, NumberKind::ULong, oText);
}
bool FormatNumber(double iValue, const char* iFormat, std::string& oText) {
  return Format(iValue, iFormat, NumberKind::Double, oText);
}

int ScanNumber(const std::string& iText, const char* iFormat, int& oValue) {
  return ScanInteger(iText, iFormat, NumberKind::Int, oValue);
}
int ScanNumber(const std::string& iText, const char* iFormat, unsigned int& oValue) {
  return ScanInteger(iText, iFormat, NumberKind::UInt, oValue);
}
int ScanNumber(const std::string& iText, const char* iFormat, long& oValue) {
  return ScanInteger(iText, iFormat, NumberKind::Long, oValue);
}
int ScanNumber(const std::string& iText, const char* iFormat, unsigned long& oValue) {
  return ScanInteger(iText, iFormat, NumberKind::ULong, oValue);
}

int ScanNumber(const std::string& iText, const char* iFormat, double& oValue) {
  const std::optional<Conversion> conv = FindConversion(iFormat, NumberKind::Double, true);
  std::string field;
  if (!conv || !TakeField(iText, iFormat, *conv, field))
    return 0;
  const char* begin = field.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(begin, &end);
  // ERANGE also reports results too small for a double. Only overflow is refused: "1e999" fails,
  // while "1e-999" is accepted as the tiny or zero value strtod gives.
  if (end == begin || (errno == ERANGE && std::isinf(value)))
    return 0;
  oValue = value;
  return 1;
}

} // namespace kvrhost
