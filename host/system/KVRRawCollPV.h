// 1-based list of untyped pointers, not owned.
#pragma once

#include "system/KVRListVal.h"

using KVRRawCollPV = KVRListVal<void*>;
