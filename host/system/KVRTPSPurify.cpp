/*
 * Maps each tracked object's address to its class name; neither push nor pop tests
 * KVRTPSPurifyEnv, so that is left to their callers.
 */
#include "system/KVRTPSPurify.h"

#include "system/KVRGetEnv.h"

#include <algorithm>
#include <map>

int KVRTPSPurifyEnv = KVROmxGetBoolEnvValue("KVRTPSPurifyEnv", false) ? 1 : 0;

namespace {

// Built on first use, ready even during static initialisation.
std::map<void*, std::string>& Tracked() {
  static std::map<void*, std::string> tracked;
  return tracked;
}

} // namespace

void KVRTPSPurifyPush(void* iObject, const char* iClassName) {
  if (iObject)
    Tracked()[iObject] = iClassName ? iClassName : "";
}

void KVRTPSPurifyPop(void* iObject) {
  Tracked().erase(iObject);
}

namespace kvrhost {

int PurifyTrackedCount() {
  return static_cast<int>(Tracked().size());
}

std::vector<std::string> PurifyTrackedClassNames() {
  std::vector<std::string> names;
  // One name per object: three live objects of a class give its name three times.
  for (const auto& [object, name] : Tracked())
    names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

void ClearPurifyTracking() {
  Tracked().clear();
}

} // namespace kvrhost
