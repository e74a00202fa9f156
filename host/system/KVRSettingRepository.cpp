/*
 * Gives typed access to named sets of settings. A repository object holds just its name: each read
 * or write finds the data by that name and hands it to the setting store's typed functions, whose
 * success or failure becomes S_OK or E_FAIL. Callers get their objects from GetRepository, which
 * keeps them in a static map.
 */
#include "system/KVRSettingRepository.h"

#include "system/SettingStore.h"

#include <limits>
#include <map>
#include <memory>
#include <string>

namespace {

// The data is looked up for each call and not kept, so an object that outlives a removal or a
// reset does not hold a stale pointer to it.
kvrhost::SettingData* Data(const KVRString& iName) {
  return kvrhost::FindRepositoryData(iName.str());
}

template <class T> HRESULT ReadBounded(const KVRString& iName, const char* iKey, T& oValue) {
  long long value = 0;
  // The range test comes before the cast, which could otherwise change the value. A stored
  // 3000000000 fits unsigned int but fails for int, and -1 fails for unsigned int.
  if (!kvrhost::ReadInteger(Data(iName), iKey, value) || value < std::numeric_limits<T>::min() ||
      value > static_cast<long long>(std::numeric_limits<T>::max()))
    return E_FAIL;
  oValue = static_cast<T>(value);
  return S_OK;
}

HRESULT Write(const KVRString& iName, const char* iKey, kvrhost::SettingValue iValue) {
  return kvrhost::WriteValue(Data(iName), iKey, std::move(iValue)) ? S_OK : E_FAIL;
}

} // namespace

KVRSettingRepository* KVRSettingRepository::GetRepository(const char* iName, int, int, void*) {
  if (!iName || !kvrhost::FindRepositoryData(iName))
    return nullptr;
  // One object per name for the life of the process, so that pointers callers keep stay valid;
  // reads through the pointer of a removed repository fail.
  static std::map<std::string, std::unique_ptr<KVRSettingRepository>> repositories;
  // operator[] adds a null entry for a new name, which the test below fills. Refused names have
  // returned by now and leave no entry.
  std::unique_ptr<KVRSettingRepository>& repository = repositories[iName];
  if (!repository)
    repository = std::make_unique<KVRSettingRepository>(iName);
  return repository.get();
}

HRESULT KVRSettingRepository::ReadSetting(const char* iKey, int& oValue) const {
  return ReadBounded(_name, iKey, oValue);
}

HRESULT KVRSettingRepository::ReadSetting(const char* iKey, unsigned int& oValue) const {
  return ReadBounded(_name, iKey, oValue);
}

HRESULT KVRSettingRepository::ReadSetting(const char* iKey, double& oValue) const {
  return kvrhost::ReadReal(Data(_name), iKey, oValue) ? S_OK : E_FAIL;
}

HRESULT KVRSettingRepository::ReadSetting(const char* iKey, KVRBoolean& oValue) const {
  // The store fills a bool, so a local takes it and oValue is set, to 1 or 0, only after a
  // successful read.
  bool value = false;
  if (!kvrhost::ReadBoolean(Data(_name), iKey, value))
    return E_FAIL;
  oValue = value ? 1 : 0;
  return S_OK;
}

HRESULT KVRSettingRepository::ReadSetting(const char* iKey, KVRUnicodeString& oValue) const {
  return kvrhost::ReadText(Data(_name), iKey, oValue) ? S_OK : E_FAIL;
}

HRESULT KVRSettingRepository::ReadSetting(const char* iKey,
                                          KVRListValKVRUnicodeString& oValue) const {
  return kvrhost::ReadTextList(Data(_name), iKey, oValue) ? S_OK : E_FAIL;
}

HRESULT KVRSettingRepository::WriteSetting(const char* iKey, int iValue) {
  return Write(_name, iKey, static_cast<long long>(iValue));
}

// Widening to long long keeps values above the int range, such as 3000000000, as they are.
HRESULT KVRSettingRepository::WriteSetting(const char* iKey, unsigned int iValue) {
  return Write(_name, iKey, static_cast<long long>(iValue));
}

HRESULT KVRSettingRepository::WriteSetting(const char* iKey, double iValue) {
  return Write(_name, iKey, iValue);
}

HRESULT KVRSettingRepository::WriteSetting(const char* iKey, KVRBoolean iValue) {
  return Write(_name, iKey, iValue != 0);
}

HRESULT KVRSettingRepository::WriteSetting(const char* iKey, const KVRUnicodeString& iValue) {
  return Write(_name, iKey, iValue);
}

HRESULT KVRSettingRepository::WriteSetting(const char* iKey, const char* iValue) {
  return Write(_name, iKey, KVRUnicodeString(iValue));
}

HRESULT KVRSettingRepository::WriteSetting(const char* iKey,
                                           const KVRListValKVRUnicodeString& iValue) {
  return Write(_name, iKey, iValue);
}

int KVRSettingRepository::HasSetting(const char* iKey) const {
  const kvrhost::SettingData* data = Data(_name);
  // The tests before count make a missing repository or a null key answer 0. The type of the value
  // is not looked at, so 1 does not promise that a given ReadSetting succeeds.
  return data && iKey && data->values.count(iKey) ? 1 : 0;
}
