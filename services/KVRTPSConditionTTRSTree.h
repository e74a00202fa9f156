// Condition of the extension dictionary entries that exist only while the TTRS tree is on:
// 1 for an object when the switch "TPC_TTRS_Tree" is on at level 300, 0 otherwise and for a
// null object.
#pragma once

#include "om/KVRBaseUnknown.h"

KVR_EXPORT int KVRTPSConditionTTRSTree(KVRBaseUnknown* iObject);
