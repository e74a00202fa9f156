// Rows of a table of texts: a 1-based list of 1-based lists of texts.
#pragma once

#include "system/KVRListValKVRUnicodeString.h"
#include "system/KVRUnicodeString.h"

using KVRListValKVRListValKVRUnicodeString = KVRListVal<KVRListValKVRUnicodeString>;
