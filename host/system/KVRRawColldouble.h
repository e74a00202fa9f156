// 1-based list of reals.
#pragma once

#include "system/KVRListVal.h"

using KVRRawColldouble = KVRListVal<double>;
