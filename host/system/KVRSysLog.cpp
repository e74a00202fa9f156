/*
 * Collects log entries in one static list and answers whether the development stage is on. Both
 * log functions go through Log, which turns a null text into an empty one.
 */
#include "system/KVRSysLog.h"

#include "system/KVRGetEnv.h"

#include <cstdio>

namespace {

std::vector<kvrhost::LogEntry>& Entries() {
  static std::vector<kvrhost::LogEntry> entries;
  return entries;
}

bool& DevelopmentStageForced() {
  static bool forced = false;
  return forced;
}

void Log(kvrhost::LogLevel iLevel, const char* iPrefix, const char* iText) {
  const char* text = iText ? iText : "";
  Entries().push_back({iLevel, text});
  // Only presence counts here, so a value of "0" also turns the output on.
  if (KVRGetEnv("KVR_SYSLOG_STDERR"))
    std::fprintf(stderr, "%s: %s\n", iPrefix, text);
}

} // namespace

void KVRSysLogError(const char* iText) {
  Log(kvrhost::LogLevel::Error, "ERROR", iText);
}

void KVRSysLogAbend(const char* iText) {
  Log(kvrhost::LogLevel::Abend, "ABEND", iText);
}

int KVRDevelopmentStage() {
  // A forced stage wins, and the environment is then not read.
  return DevelopmentStageForced() || KVROmxGetBoolEnvValue("KVR_DEVELOPMENT_STAGE", false);
}

namespace kvrhost {

const std::vector<LogEntry>& LogEntries() {
  return Entries();
}

void ClearLog() {
  Entries().clear();
}

void SetDevelopmentStage(bool iOn) {
  DevelopmentStageForced() = iOn;
}

} // namespace kvrhost
