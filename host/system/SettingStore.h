// The in-memory store behind KVRSettingRepository and KVRSysSettingRepository: named
// repositories of typed values, filled on first use from <resources>/settings/<name>.settings.
//
// File format, one setting a line (UTF-8); blank lines and lines starting with // or # are
// skipped, a malformed line is logged and skipped:
//     Key = 12              integer
//     Key = -1.5            real (written with '.', 'e' or 'E', or inf / nan)
//     Key = true            boolean (true or false)
//     Key = "text"          text (escapes \" \\ \n \t)
//     Key = ["a", "b"]      list of texts, possibly empty
#pragma once

#include "system/KVRListValKVRUnicodeString.h"
#include "system/KVRUnicodeString.h"

#include <map>
#include <string>
#include <variant>

namespace kvrhost {

using SettingValue =
    std::variant<long long, double, bool, KVRUnicodeString, KVRListValKVRUnicodeString>;

struct SettingData {
  std::map<std::string, SettingValue> values;
};

// The repository of that name, read from its file on first use; null for a name that cannot
// name a repository or for a repository removed by RemoveRepository.
SettingData* FindRepositoryData(const std::string& iName);

// Reads a value written in the file format above; false when it is not one.
bool ParseSettingValue(const std::string& iText, SettingValue& oValue);

// The stored value of iKey as the type a reader asks for; false when the key is missing or the
// value does not convert: integers and booleans read as each other, integers also as reals, a
// text as a list of one text. Nothing else converts.
bool ReadInteger(const SettingData* iData, const char* iKey, long long& oValue);
bool ReadReal(const SettingData* iData, const char* iKey, double& oValue);
bool ReadBoolean(const SettingData* iData, const char* iKey, bool& oValue);
bool ReadText(const SettingData* iData, const char* iKey, KVRUnicodeString& oValue);
bool ReadTextList(const SettingData* iData, const char* iKey, KVRListValKVRUnicodeString& oValue);

// Stores a value; false when there is no repository or no key.
bool WriteValue(SettingData* iData, const char* iKey, SettingValue iValue);

} // namespace kvrhost
