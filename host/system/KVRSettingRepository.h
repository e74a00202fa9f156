// Setting repositories: named sets of typed user settings, kept in memory and filled from the
// defaults shipped with the host (see SettingStore.h for the file format). A repository exists
// as soon as it is asked for, unless the session removed it.
//
// A read that fails (missing repository, missing key, value of another type or out of range)
// answers E_FAIL and leaves the output as the caller set it, which is how callers give their
// default.
#pragma once

#include "om/KVRTypes.h"
#include "system/KVRListValKVRUnicodeString.h"
#include "system/KVRString.h"
#include "system/KVRUnicodeString.h"

#include <string>

class KVR_EXPORT KVRSettingRepository {
public:
  // The repository of that name, or null when it was removed or the name is not a plain name
  // (letters, digits, '_', '-', '.'). The level, access mode and controller are accepted as
  // the platform takes them; the stand-in keeps one level and allows reading and writing.
  static KVRSettingRepository* GetRepository(const char* iName, int iLevel = 0, int iAccess = 1,
                                             void* iController = nullptr);

  const KVRString& GetName() const { return _name; }

  HRESULT ReadSetting(const char* iKey, int& oValue) const;
  HRESULT ReadSetting(const char* iKey, unsigned int& oValue) const;
  HRESULT ReadSetting(const char* iKey, double& oValue) const;
  HRESULT ReadSetting(const char* iKey, KVRBoolean& oValue) const;
  HRESULT ReadSetting(const char* iKey, KVRUnicodeString& oValue) const;
  HRESULT ReadSetting(const char* iKey, KVRListValKVRUnicodeString& oValue) const;

  HRESULT WriteSetting(const char* iKey, int iValue);
  HRESULT WriteSetting(const char* iKey, unsigned int iValue);
  HRESULT WriteSetting(const char* iKey, double iValue);
  HRESULT WriteSetting(const char* iKey, KVRBoolean iValue);
  HRESULT WriteSetting(const char* iKey, const KVRUnicodeString& iValue);
  HRESULT WriteSetting(const char* iKey, const char* iValue);
  HRESULT WriteSetting(const char* iKey, const KVRListValKVRUnicodeString& iValue);

  // 1 when the key holds a value, else 0.
  int HasSetting(const char* iKey) const;

  explicit KVRSettingRepository(const char* iName) : _name(iName) {}

private:
  KVRString _name;
};

namespace kvrhost {
// Forgets every change and removal: repositories are read again from their files.
KVR_EXPORT void ResetSettings();
// Makes a repository missing until ResetSettings or SetSettingText.
KVR_EXPORT void RemoveRepository(const std::string& iName);
// Writes one setting for the session, the repository being made present again if it was
// removed. The value is read as in a settings file (12, 0.5, true, "text", ["a", "b"]); a value
// that is none of those is stored as the text itself, so "NUM.DIMM" and "\"NUM.DIMM\"" are
// the same, and a number meant as text must be quoted. False for an invalid repository name or
// an empty key.
KVR_EXPORT bool SetSettingText(const std::string& iRepository, const std::string& iKey,
                               const std::string& iValue);
} // namespace kvrhost
