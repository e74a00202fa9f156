/*
 * Reads and writes settings in the store that KVRSettingRepository uses, so a value written
 * through one class can be read through the other under the same repository name. The methods
 * answer 1 for the one value handled and -1 for a failure. They take arrays, of which the first
 * element is used.
 */
#include "system/KVRSysSettingRepository.h"

#include "system/SettingStore.h"

#include <limits>
#include <map>
#include <type_traits>
#include <memory>
#include <string>

namespace {

kvrhost::SettingData* Data(const KVRString& iName) {
  return kvrhost::FindRepositoryData(iName.str());
}

template <class T>
int Write(const KVRString& iName, const char* iKey, const T* iValues, int iCount) {
  if (!iValues || iCount < 1)
    return -1;
  kvrhost::SettingValue value;
  // Integers widen to long long, the type that ReadInteger gives back; doubles and texts are
  // stored as they come.
  if constexpr (std::is_same_v<T, int>)
    value = static_cast<long long>(*iValues);
  else
    value = *iValues;
  return kvrhost::WriteValue(Data(iName), iKey, std::move(value)) ? 1 : -1;
}

} // namespace

KVRSysSettingRepository* KVRSysSettingRepository::GetRepository(const char* iName, int) {
  if (!iName || !kvrhost::FindRepositoryData(iName))
    return nullptr;
  // One object per name for the life of the process (see KVRSettingRepository).
  static std::map<std::string, std::unique_ptr<KVRSysSettingRepository>> repositories;
  // operator[] adds an entry for an unknown name, so refused names must have returned before this.
  std::unique_ptr<KVRSysSettingRepository>& repository = repositories[iName];
  if (!repository)
    repository = std::make_unique<KVRSysSettingRepository>(iName);
  return repository.get();
}

int KVRSysSettingRepository::ReadAttr(const char* iName, int* oValues, int iCount) const {
  long long value = 0;
  // The order of the tests keeps a null output or a count below 1 from reaching the store. A
  // stored 3000000000 is above the int range and gives -1 with the output untouched.
  if (!oValues || iCount < 1 || !kvrhost::ReadInteger(Data(_name), iName, value) ||
      value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return -1;
  *oValues = static_cast<int>(value);
  return 1;
}

int KVRSysSettingRepository::ReadAttr(const char* iName, double* oValues, int iCount) const {
  // The null test must stay first, because *oValues is bound to a reference for ReadReal.
  if (!oValues || iCount < 1 || !kvrhost::ReadReal(Data(_name), iName, *oValues))
    return -1;
  return 1;
}

int KVRSysSettingRepository::ReadAttr(const char* iName, KVRUnicodeString* oValues,
                                      int iCount) const {
  if (!oValues || iCount < 1 || !kvrhost::ReadText(Data(_name), iName, *oValues))
    return -1;
  return 1;
}

int KVRSysSettingRepository::WriteAttr(const char* iName, const int* iValues, int iCount) {
  return Write(_name, iName, iValues, iCount);
}

int KVRSysSettingRepository::WriteAttr(const char* iName, const double* iValues, int iCount) {
  return Write(_name, iName, iValues, iCount);
}

int KVRSysSettingRepository::WriteAttr(const char* iName, const KVRUnicodeString* iValues,
                                       int iCount) {
  return Write(_name, iName, iValues, iCount);
}
