// The platform's fatal error: a broken invariant that ends the process. The text goes to the
// standard error stream on a line of its own, then the process aborts.
#pragma once

#include "om/KVRTypes.h"

[[noreturn]] KVR_EXPORT void KVRFatalError(const char* iText);
