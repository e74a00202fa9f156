// A 1-based list of B-rep accesses, each held by the list.
#pragma once

#include "geometry/KVRIBRepAccess.h"
#include "system/KVRListVal.h"

using KVRListPtrKVRIBRepAccess = KVRListVal<KVRIBRepAccess_var>;
