// A 1-based list of faces, holding a reference on each.
#pragma once

#include "geometry/KVRFace.h"
#include "system/KVRListVal.h"

using KVRListPtrKVRFace = KVRListVal<KVRFace_var>;
