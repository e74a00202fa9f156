// Text of the platform: UTF-16 code units, one "character" per code unit, with UTF-8 input and
// output for files, logs and narrow callers.
#pragma once

#include "om/KVRTypes.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <string>

class KVR_EXPORT KVRUnicodeString {
public:
  KVRUnicodeString() = default;
  KVRUnicodeString(const char* iUTF8);
  KVRUnicodeString(const std::string& iUTF8);
  KVRUnicodeString(const std::u16string& iUnits);
  KVRUnicodeString(std::u16string&& iUnits);

  // Narrow text is UTF-8; a null pointer gives the empty text and invalid bytes give U+FFFD.
  void BuildFromChar(const char* iUTF8);
  std::string ConvertToChar() const;
  std::string ConvertToUTF8() const;

  // Wide text is UTF-32 where wchar_t has 32 bits (Linux). ConvertToWChar writes at most iMax
  // wchar_t including the terminating zero, never cutting a character, and answers the number
  // written without the terminator, or -1 for a null buffer or iMax < 1.
  void BuildFromWChar(const wchar_t* iText);
  int ConvertToWChar(wchar_t* oBuffer, int iMax) const;

  // 16-bit buffers: iLength < 0 reads up to the terminating zero. The pointer handed out stays
  // valid until the text changes.
  void BuildFromUCChar(const char16_t* iUnits, int iLength = -1);
  const char16_t* ConvertToUCChar() const;
  const std::u16string& GetUnits() const { return _units; }

  int GetLengthInChar() const;
  bool IsNull() const { return _units.empty(); }

  // The part of [iStart, iStart + iLength) that lies inside the text; empty when none does.
  KVRUnicodeString SubString(int iStart, int iLength) const;
  // Index of the first occurrence at or after iFrom, or -1 (also for an empty pattern).
  int SearchSubString(const KVRUnicodeString& iPattern, int iFrom = 0) const;
  // Replaces every occurrence, left to right without rescanning replaced text; answers the count.
  int ReplaceSubString(const KVRUnicodeString& iOld, const KVRUnicodeString& iNew);
  int ReplaceAll(const KVRUnicodeString& iOld, const KVRUnicodeString& iNew) {
    return ReplaceSubString(iOld, iNew);
  }
  // Replaces iLength characters from iStart (cut at the end of the text); E_INVALIDARG when
  // iStart is outside [0, length] or iLength is negative.
  HRESULT ReplaceSubString(int iStart, int iLength, const KVRUnicodeString& iNew);

  KVRUnicodeString& Append(const KVRUnicodeString& iOther);
  KVRUnicodeString& operator+=(const KVRUnicodeString& iOther) { return Append(iOther); }

  // Equality test as the platform's callers use it: 1 when both texts are equal, else 0. The
  // order of texts (code unit by code unit) is given by the comparison operators.
  int Compare(const KVRUnicodeString& iOther) const;

  // ASCII letters only; other characters are left as they are.
  void ToUpper();
  void ToLower();
  // Removes leading and trailing blanks (spaces and tabs).
  void Strip();

  // The code unit at a 0-based index, 0 outside the text.
  char16_t operator[](int iIndex) const { return CharAt(iIndex); }
  char16_t CharAt(int iIndex) const;
  // Cuts or pads with iFill to iLength characters; a negative length empties the text.
  void Resize(int iLength, char16_t iFill = u' ');

  // Writes the number with a printf format holding exactly one conversion of the argument's
  // type (flags, width and precision up to 3 digits allowed, no '*'): %d %i for int; %u %o %x %X
  // for unsigned; %ld %li for long; %lu %lo %lx %lX for unsigned long; %f %F %e %E %g %G %a %A
  // (also with l) for double. Answers 1, or 0 with the text unchanged when the format is refused.
  int BuildFromNum(int iValue, const char* iFormat = "%d");
  int BuildFromNum(unsigned int iValue, const char* iFormat = "%u");
  int BuildFromNum(long iValue, const char* iFormat = "%ld");
  int BuildFromNum(unsigned long iValue, const char* iFormat = "%lu");
  int BuildFromNum(double iValue, const char* iFormat = "%f");

  // Reads one number with a scanf format holding exactly one conversion of the output's type
  // (as above, but %lf %le %lg %la ... for double; no '*', no %n). Answers the number of items
  // converted: 1, or 0 when the format is refused, the text does not match, or the number does
  // not fit the type (also a minus sign for an unsigned type). The output is only written on 1.
  int ConvertToNum(int* oValue, const char* iFormat = "%d") const;
  int ConvertToNum(unsigned int* oValue, const char* iFormat = "%u") const;
  int ConvertToNum(long* oValue, const char* iFormat = "%ld") const;
  int ConvertToNum(unsigned long* oValue, const char* iFormat = "%lu") const;
  int ConvertToNum(double* oValue, const char* iFormat = "%lf") const;

  friend bool operator==(const KVRUnicodeString& iA, const KVRUnicodeString& iB) {
    return iA._units == iB._units;
  }
  friend std::strong_ordering operator<=>(const KVRUnicodeString& iA, const KVRUnicodeString& iB) {
    return iA._units <=> iB._units;
  }

private:
  std::u16string _units;
};

KVR_EXPORT KVRUnicodeString operator+(const KVRUnicodeString& iA, const KVRUnicodeString& iB);

template <> struct std::hash<KVRUnicodeString> {
  std::size_t operator()(const KVRUnicodeString& iText) const noexcept {
    return std::hash<std::u16string>()(iText.GetUnits());
  }
};
