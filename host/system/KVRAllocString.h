// Texts handed to callers who free them: each allocation has its own release, so that freeing
// with the wrong one is caught by the memory checker.
#pragma once

#include "om/KVRTypes.h"

// Room for iSize characters plus the terminating zero, all zero; null for a negative size or
// when memory is short.
KVR_EXPORT char* KVRAllocString(int iSize);
KVR_EXPORT void KVRFreeString(char* iText);

KVR_EXPORT wchar_t* KVRAllocWideString(int iSize);
KVR_EXPORT void KVRFreeWideString(wchar_t* iText);
