// Texts before, after, above and below the values of semantic dimensions. For now it holds the
// comparison of texts that the tree sorts member names with.
#pragma once

#include "system/KVRUnicodeString.h"

// 1 when both texts exist and a comes after b in the text order, -1 otherwise (also when either
// is null). It never answers 0: equal texts compare as smaller both ways, so it suits only a
// sort that asks whether one element goes after another.
KVR_EXPORT int CompareUnicodeStrings(KVRUnicodeString* iA, KVRUnicodeString* iB);
