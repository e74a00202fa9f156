// Narrow byte text of the platform, for catalog, repository and key names.
#pragma once

#include "system/KVRUnicodeString.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <string>

class KVR_EXPORT KVRString {
public:
  KVRString() = default;
  // A null pointer becomes the empty text, because std::string must not be built from null. The
  // conversion is implicit, so literals can be passed as catalog and key names.
  KVRString(const char* iText) : _text(iText ? iText : "") {}
  KVRString(const std::string& iText) : _text(iText) {}
  // The UTF-8 form of a text.
  explicit KVRString(const KVRUnicodeString& iText);

  const char* c_str() const { return _text.c_str(); }
  const std::string& str() const { return _text; }
  // The text read as UTF-8.
  KVRUnicodeString ConvertToUnicodeString() const;

  bool IsNull() const { return _text.empty(); }
  // Counts bytes, not characters: a two-byte UTF-8 letter counts as 2.
  int GetLengthInChar() const { return static_cast<int>(_text.size()); }

  KVRString& Append(const KVRString& iOther) {
    _text += iOther._text;
    return *this;
  }
  KVRString& operator+=(const KVRString& iOther) { return Append(iOther); }

  friend bool operator==(const KVRString& iA, const KVRString& iB) { return iA._text == iB._text; }
  // Compares byte by byte, with no regard to case rules or locale: "B" (66) goes before "a" (97).
  friend std::strong_ordering operator<=>(const KVRString& iA, const KVRString& iB) {
    return iA._text <=> iB._text;
  }
  friend KVRString operator+(const KVRString& iA, const KVRString& iB) {
    return KVRString(iA._text + iB._text);
  }

private:
  std::string _text;
};

// Hashes the same string that operator== compares, so equal texts get equal hashes, as unordered
// containers need.
template <> struct std::hash<KVRString> {
  std::size_t operator()(const KVRString& iText) const noexcept {
    return std::hash<std::string>()(iText.str());
  }
};
