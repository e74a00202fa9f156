// Feature switches of the tolerancing library, asked by name and level. Every switch is off
// until the session turns it on.
#pragma once

#include "om/KVRTypes.h"

// Non-zero when the switch iName is on at level iLevel.
KVR_EXPORT int KVRTPSCheckProject(const char* iName, int iLevel);

namespace kvrhost {
KVR_EXPORT void SetProjectSwitch(const char* iName, int iLevel, bool iOn);
KVR_EXPORT void ClearProjectSwitches();
} // namespace kvrhost
