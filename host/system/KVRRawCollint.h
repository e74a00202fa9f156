// 1-based list of integers.
#pragma once

#include "system/KVRListVal.h"

using KVRRawCollint = KVRListVal<int>;
