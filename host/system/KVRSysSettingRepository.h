// The older setting layer: the same repositories as KVRSettingRepository, read and written as
// attributes. The store keeps one value per attribute, so a count above 1 handles the first
// value only.
#pragma once

#include "om/KVRTypes.h"
#include "system/KVRString.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRSysSettingRepository {
public:
  // The repository of that name, or null when it is missing (see KVRSettingRepository).
  static KVRSysSettingRepository* GetRepository(const char* iName, int iLevel = 0);

  const KVRString& GetName() const { return _name; }

  // The number of values read (1), or -1 when the output is null, iCount < 1, or the attribute
  // is missing or of another type; the output is then left as it was.
  int ReadAttr(const char* iName, int* oValues, int iCount = 1) const;
  int ReadAttr(const char* iName, double* oValues, int iCount = 1) const;
  int ReadAttr(const char* iName, KVRUnicodeString* oValues, int iCount = 1) const;

  // The number of values written (1), or -1 for a null input, iCount < 1 or a missing
  // repository.
  int WriteAttr(const char* iName, const int* iValues, int iCount = 1);
  int WriteAttr(const char* iName, const double* iValues, int iCount = 1);
  int WriteAttr(const char* iName, const KVRUnicodeString* iValues, int iCount = 1);

  explicit KVRSysSettingRepository(const char* iName) : _name(iName) {}

private:
  KVRString _name;
};
