// Trace of a path for the tolerancing library: the call is logged as "KVRTPSDumpPath" followed
// by its elements from the top, each as its alias or late type ("null" for a null path).
#pragma once

#include "om/KVRTypes.h"

class KVRPathElement;

KVR_EXPORT void KVRTPSDumpPath(KVRPathElement* iPath);
