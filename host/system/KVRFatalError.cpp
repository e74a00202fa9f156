/*
 * Ends the process, flushing first because abort need not flush streams.
 */
#include "system/KVRFatalError.h"

#include <cstdio>
#include <cstdlib>

void KVRFatalError(const char* iText) {
  std::fprintf(stderr, "%s\n", iText ? iText : "");
  std::fflush(stderr);
  std::abort();
}
