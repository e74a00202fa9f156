/*
 * Formats one bounded line on the stack, then routes it by development stage.
 */
#include "common/KVRAssertionReport.h"

#include "system/KVRSysLog.h"

#include <cstdio>

int KVRAssertionReport(const char* iTag, const char* iText, const char* iFile, int iLine) {
  char buffer[288];
  // The precisions cap the text at 247 characters, so it always fits; null strings print as empty.
  int length = std::snprintf(buffer, sizeof buffer,
                             ">> ASSERTION FAILED %.32s: %.40s [File: %.128s:%4d].<<\n",
                             iTag ? iTag : "", iText ? iText : "", iFile ? iFile : "", iLine);
  if (KVRDevelopmentStage()) {
    std::fputs(buffer, stderr);
    KVRSysLogAbend(buffer);
  } else {
    KVRSysLogError(buffer);
  }
  return length;
}
