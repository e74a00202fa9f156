// A 1-based list of object handlers; two entries are equal when they are the same component.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRListVal.h"

using KVRListValKVRBaseUnknown_var = KVRListVal<KVRBaseUnknown_var>;
