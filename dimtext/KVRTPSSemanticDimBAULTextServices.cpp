#include "dimtext/KVRTPSSemanticDimBAULTextServices.h"

int CompareUnicodeStrings(KVRUnicodeString* iA, KVRUnicodeString* iB) {
  return iA && iB && *iA > *iB ? 1 : -1;
}
