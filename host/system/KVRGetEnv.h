// Environment of the process: behaviour and trace switches of the platform and the library.
#pragma once

#include "om/KVRTypes.h"

#include <string>

// The value of a variable, or null when it is unset (or the name is null). The pointer is the
// environment's own and changes with it.
KVR_EXPORT const char* KVRGetEnv(const char* iName);

// A copy of the value that the caller frees with KVRFreeString: S_OK, or E_FAIL with a null
// copy when the variable is unset; E_INVALIDARG for a null name or output.
KVR_EXPORT HRESULT KVRGetEnvValue(const char* iName, char** oValue);

// A boolean variable: "1", "TRUE", "YES", "ON" give true and "0", "FALSE", "NO", "OFF" false
// (any case, blanks around ignored). An unset variable or any other value gives iDefault.
KVR_EXPORT bool KVROmxGetBoolEnvValue(const char* iName, bool iDefault);

namespace kvrhost {

// Sets (or with a null value unsets) a variable for the life of the object and then puts back
// what was there before. A null or empty name, or one holding '=', changes nothing.
class KVR_EXPORT ScopedEnv {
public:
  ScopedEnv(const char* iName, const char* iValue);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  std::string _name;
  bool _active = false;
  bool _hadValue = false;
  std::string _oldValue;
};

} // namespace kvrhost
