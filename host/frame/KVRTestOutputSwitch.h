// The host's test-output switch of its development test environment: off unless a session
// turns it on.
#pragma once

#include "om/KVRTypes.h"

// Non-zero while the switch is on.
KVR_EXPORT int KVRIsTestOutputSwitchOn();

namespace kvrhost {
KVR_EXPORT void SetTestOutputSwitch(bool iOn);
} // namespace kvrhost
