// Object tracking of the tolerancing library: when KVRTPSPurifyEnv is non-zero, its objects
// register with KVRTPSPurifyPush when created and leave with KVRTPSPurifyPop when destroyed, so
// that the objects still alive can be listed.
#pragma once

#include "om/KVRTypes.h"

#include <string>
#include <vector>

// Read at load from the environment variable of the same name (see KVROmxGetBoolEnvValue);
// sessions may set it.
KVR_EXPORT extern int KVRTPSPurifyEnv;

// A null object is ignored; pushing an object again replaces its class name.
KVR_EXPORT void KVRTPSPurifyPush(void* iObject, const char* iClassName);
// An object that was not pushed is ignored.
KVR_EXPORT void KVRTPSPurifyPop(void* iObject);

namespace kvrhost {
KVR_EXPORT int PurifyTrackedCount();
// The class names of the tracked objects, sorted.
KVR_EXPORT std::vector<std::string> PurifyTrackedClassNames();
KVR_EXPORT void ClearPurifyTracking();
} // namespace kvrhost
