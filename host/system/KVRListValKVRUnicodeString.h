// 1-based list of texts.
#pragma once

#include "system/KVRListVal.h"
#include "system/KVRUnicodeString.h"

using KVRListValKVRUnicodeString = KVRListVal<KVRUnicodeString>;
