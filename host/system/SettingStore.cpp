/*
 * Keeps named repositories of typed settings in one process-wide map and fills a repository from
 * its defaults file when it is first asked for. Text from a file or from SetSettingText goes
 * through ParseSettingValue, which picks the variant type that the Read functions later test.
 * Callers get a SettingData pointer from FindRepositoryData and hand it to those functions and to
 * WriteValue, which accept null. Changes stay in memory until ResetSettings or RemoveRepository
 * drops them.
 */
#include "system/SettingStore.h"

#include "system/KVRSettingRepository.h"
#include "system/KVRSysLog.h"
#include "system/ResourceFiles.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

namespace kvrhost {
namespace {

// The two members say different things: empty data is read from the file at the next request,
// while removed makes FindRepositoryData answer null.
struct Repository {
  bool removed = false;
  std::optional<SettingData> data; // empty until read from its file
};

std::map<std::string, Repository>& Repositories() {
  static std::map<std::string, Repository> repositories;
  return repositories;
}

bool ParseInteger(const std::string& iText, long long& oValue) {
  const char* begin = iText.c_str();
  char* end = nullptr;
  // strtoll reports overflow through errno but does not clear it on success, so an old ERANGE
  // would reject a good number.
  errno = 0;
  oValue = std::strtoll(begin, &end, 10);
  // The whole text must be used up: "12" passes, "12 mm" stops at the blank and fails, and a text
  // without digits leaves end at begin.
  return end != begin && *end == 0 && errno != ERANGE;
}

bool ParseReal(const std::string& iText, double& oValue) {
  const char* begin = iText.c_str();
  char* end = nullptr;
  errno = 0;
  oValue = std::strtod(begin, &end);
  return end != begin && *end == 0 && errno != ERANGE;
}

bool ParseTextList(const std::string& iText, KVRListValKVRUnicodeString& oList) {
  // Starts behind the '[' that ParseSettingValue has already seen. In ["a", "b"] the first item
  // ends at 4, the comma moves pos to 5, the blank to 6 and the second item to 9, where ']' must
  // be the last of the 10 characters.
  std::size_t pos = 1;
  SkipBlanks(iText, pos);
  if (pos < iText.size() && iText[pos] == ']')
    return pos + 1 == iText.size();
  for (;;) {
    std::string item;
    if (!ParseQuotedText(iText, pos, item))
      return false;
    oList.Append(KVRUnicodeString(item));
    SkipBlanks(iText, pos);
    if (pos >= iText.size())
      return false;
    if (iText[pos] == ']')
      return pos + 1 == iText.size();
    if (iText[pos++] != ',')
      return false;
    // Another quoted text must follow the comma, so ["a",] is refused.
    SkipBlanks(iText, pos);
  }
}

SettingData ReadDefaults(const std::string& iName) {
  SettingData data;
  std::vector<std::string> lines;
  // A file that cannot be read gives an empty repository, which FindRepositoryData stores like a
  // filled one, so the file is not tried again before a reset or removal.
  if (!ReadResourceLines("settings", iName + ".settings", lines))
    return data;
  for (std::size_t number = 0; number < lines.size(); ++number) {
    const std::string& line = lines[number];
    std::size_t pos = 0;
    SkipBlanks(line, pos);
    if (pos == line.size() || line[pos] == '#' || line.compare(pos, 2, "//") == 0)
      continue;
    // The first '=' divides the line, so a quoted value may contain further ones.
    const std::size_t equal = line.find('=');
    std::string key = equal == std::string::npos ? std::string() : line.substr(pos, equal - pos);
    // For an empty or blank key the search answers npos, and npos + 1 wraps to 0, so the erase
    // clears the whole string.
    key.erase(key.find_last_not_of(" \t") + 1);
    std::string text = equal == std::string::npos ? std::string() : line.substr(equal + 1);
    text.erase(0, text.find_first_not_of(" \t"));
    text.erase(text.find_last_not_of(" \t") + 1);
    SettingValue value;
    if (key.empty() || !ParseSettingValue(text, value)) {
      const std::string message =
          "settings " + iName + ": line " + std::to_string(number + 1) + " is not Key = value";
      KVRSysLogError(message.c_str());
      continue;
    }
    data.values[key] = std::move(value);
  }
  return data;
}

} // namespace

bool ParseSettingValue(const std::string& iText, SettingValue& oValue) {
  if (iText.empty())
    return false;
  if (iText == "true" || iText == "false") {
    oValue = iText == "true";
    return true;
  }
  if (iText.front() == '"') {
    std::size_t pos = 0;
    std::string text;
    if (!ParseQuotedText(iText, pos, text) || pos != iText.size())
      return false;
    oValue = KVRUnicodeString(text);
    return true;
  }
  if (iText.front() == '[') {
    KVRListValKVRUnicodeString list;
    if (!ParseTextList(iText, list))
      return false;
    oValue = std::move(list);
    return true;
  }
  long long integer = 0;
  // The order of the tests decides the type: 12 becomes an integer, while 1e3 skips this branch
  // and becomes the real 1000. An integer beyond long long, such as 99999999999999999999, fails
  // here and is stored as a real.
  if (iText.find_first_of(".eEnN") == std::string::npos && ParseInteger(iText, integer)) {
    oValue = integer;
    return true;
  }
  double real = 0;
  if (ParseReal(iText, real)) {
    oValue = real;
    return true;
  }
  return false;
}

namespace {
const SettingValue* Find(const SettingData* iData, const char* iKey) {
  if (!iData || !iKey)
    return nullptr;
  const auto found = iData->values.find(iKey);
  return found == iData->values.end() ? nullptr : &found->second;
}
} // namespace

bool ReadInteger(const SettingData* iData, const char* iKey, long long& oValue) {
  const SettingValue* value = Find(iData, iKey);
  if (!value)
    return false;
  // get_if matches the stored type exactly, so a real such as 2.0 is refused rather than
  // truncated, and oValue stays as it was.
  if (const auto* integer = std::get_if<long long>(value)) {
    oValue = *integer;
    return true;
  }
  if (const auto* boolean = std::get_if<bool>(value)) {
    oValue = *boolean ? 1 : 0;
    return true;
  }
  return false;
}

bool ReadReal(const SettingData* iData, const char* iKey, double& oValue) {
  const SettingValue* value = Find(iData, iKey);
  if (!value)
    return false;
  if (const auto* real = std::get_if<double>(value)) {
    oValue = *real;
    return true;
  }
  if (const auto* integer = std::get_if<long long>(value)) {
    oValue = static_cast<double>(*integer);
    return true;
  }
  return false;
}

bool ReadBoolean(const SettingData* iData, const char* iKey, bool& oValue) {
  long long integer = 0;
  if (!ReadInteger(iData, iKey, integer))
    return false;
  oValue = integer != 0;
  return true;
}

bool ReadText(const SettingData* iData, const char* iKey, KVRUnicodeString& oValue) {
  const SettingValue* value = Find(iData, iKey);
  const auto* text = value ? std::get_if<KVRUnicodeString>(value) : nullptr;
  if (!text)
    return false;
  oValue = *text;
  return true;
}

bool ReadTextList(const SettingData* iData, const char* iKey, KVRListValKVRUnicodeString& oValue) {
  const SettingValue* value = Find(iData, iKey);
  if (!value)
    return false;
  if (const auto* list = std::get_if<KVRListValKVRUnicodeString>(value)) {
    oValue = *list;
    return true;
  }
  if (const auto* text = std::get_if<KVRUnicodeString>(value)) {
    oValue.RemoveAll();
    oValue.Append(*text);
    return true;
  }
  return false;
}

bool WriteValue(SettingData* iData, const char* iKey, SettingValue iValue) {
  if (!iData || !iKey || !*iKey)
    return false;
  iData->values[iKey] = std::move(iValue);
  return true;
}

SettingData* FindRepositoryData(const std::string& iName) {
  if (!IsResourceName(iName))
    return nullptr;
  // Map nodes do not move, so the pointer answered below stays valid while other repositories are
  // added, until ResetSettings or a removal of this one.
  Repository& repository = Repositories()[iName];
  if (repository.removed)
    return nullptr;
  if (!repository.data)
    repository.data = ReadDefaults(iName);
  return &*repository.data;
}

void ResetSettings() {
  Repositories().clear();
}

void RemoveRepository(const std::string& iName) {
  // The entry is created even for a name not read so far, because the mark has to keep later
  // requests from loading the file.
  Repository& repository = Repositories()[iName];
  repository.removed = true;
  repository.data.reset();
}

bool SetSettingText(const std::string& iRepository, const std::string& iKey,
                    const std::string& iValue) {
  if (!IsResourceName(iRepository))
    return false;
  // The mark must be cleared before FindRepositoryData is called, which would otherwise answer
  // null. After a removal the defaults are read again and the new value is put over them.
  Repositories()[iRepository].removed = false;
  SettingValue value;
  // What does not parse is kept as plain text: abc needs no quotes, but 12 becomes an integer
  // unless it is quoted.
  if (!ParseSettingValue(iValue, value))
    value = KVRUnicodeString(iValue);
  return WriteValue(FindRepositoryData(iRepository), iKey.c_str(), std::move(value));
}

} // namespace kvrhost
