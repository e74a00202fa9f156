// A 1-based list of feature handlers.
#pragma once

#include "feature/KVRISpecObject.h"
#include "system/KVRListVal.h"

using KVRListValKVRISpecObject_var = KVRListVal<KVRISpecObject_var>;
