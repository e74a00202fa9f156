/*
 * Reads environment variables raw, copied or as booleans, and changes one for a limited time. The
 * readers go through KVRGetEnv, which answers null for a null name before getenv sees it.
 * ScopedEnv checks the name itself and restores the variable in its destructor.
 */
#include "system/KVRGetEnv.h"

#include "system/KVRAllocString.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

bool IsValidName(const char* iName) {
  return iName && *iName && !std::strchr(iName, '=');
}

std::string NormalizedFlag(const char* iValue) {
  std::string text(iValue);
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return std::string();
  // For " on\t" first is 1 and the last character kept is at 2, so substr(1, 2) gives "on", which
  // becomes "ON".
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  for (char& c : text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

} // namespace

const char* KVRGetEnv(const char* iName) {
  return iName ? std::getenv(iName) : nullptr;
}

HRESULT KVRGetEnvValue(const char* iName, char** oValue) {
  if (!iName || !oValue)
    return E_INVALIDARG;
  *oValue = nullptr;
  const char* value = KVRGetEnv(iName);
  if (!value)
    return E_FAIL;
  const std::size_t length = std::strlen(value);
  *oValue = KVRAllocString(static_cast<int>(length));
  if (!*oValue)
    return E_OUTOFMEMORY;
  std::memcpy(*oValue, value, length);
  return S_OK;
}

bool KVROmxGetBoolEnvValue(const char* iName, bool iDefault) {
  const char* value = KVRGetEnv(iName);
  if (!value)
    return iDefault;
  const std::string flag = NormalizedFlag(value);
  if (flag == "1" || flag == "TRUE" || flag == "YES" || flag == "ON")
    return true;
  if (flag == "0" || flag == "FALSE" || flag == "NO" || flag == "OFF")
    return false;
  return iDefault;
}

namespace kvrhost {

ScopedEnv::ScopedEnv(const char* iName, const char* iValue) {
  if (!IsValidName(iName))
    return;
  _name = iName;
  _active = true;
  // The old value is copied before setenv, which may invalidate the pointer from getenv. _hadValue
  // tells a variable set to an empty text from an unset one, so either is put back as it was.
  if (const char* old = std::getenv(iName)) {
    _hadValue = true;
    _oldValue = old;
  }
  if (iValue)
    setenv(iName, iValue, 1);
  else
    unsetenv(iName);
}

ScopedEnv::~ScopedEnv() {
  if (!_active)
    return;
  if (_hadValue)
    setenv(_name.c_str(), _oldValue.c_str(), 1);
  else
    unsetenv(_name.c_str());
}

} // namespace kvrhost
