// The platform's log. Entries are kept in memory for the session to read back; they are also
// written to the standard error stream when KVR_SYSLOG_STDERR is set.
#pragma once

#include "om/KVRTypes.h"

#include <string>
#include <vector>

KVR_EXPORT void KVRSysLogError(const char* iText);
KVR_EXPORT void KVRSysLogAbend(const char* iText);

// Non-zero in a development build: when KVR_DEVELOPMENT_STAGE is true (see
// KVROmxGetBoolEnvValue) or kvrhost::SetDevelopmentStage(true) was called.
KVR_EXPORT int KVRDevelopmentStage();

namespace kvrhost {

enum class LogLevel { Error, Abend };

struct LogEntry {
  LogLevel level;
  std::string text;
};

KVR_EXPORT const std::vector<LogEntry>& LogEntries();
KVR_EXPORT void ClearLog();
// true turns the development stage on whatever the environment says; false leaves it to the
// environment.
KVR_EXPORT void SetDevelopmentStage(bool iOn);

} // namespace kvrhost
