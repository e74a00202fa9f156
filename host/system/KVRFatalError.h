// The platform's fatal error: for a state the process cannot go on from. The text goes to the
// standard error stream, then the process aborts.
#pragma once

#include "om/KVRTypes.h"

[[noreturn]] KVR_EXPORT void KVRFatalError(const char* iText);
