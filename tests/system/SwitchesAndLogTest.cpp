// Feature switches, the log with the development stage, and object tracking.
#include "system/KVRGetEnv.h"
#include "system/KVRSysLog.h"
#include "system/KVRTPSCheckProject.h"
#include "system/KVRTPSPurify.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ProjectSwitches, AreOffUntilSetForTheirNameAndLevel) {
  kvrhost::ClearProjectSwitches();
  EXPECT_EQ(KVRTPSCheckProject("TPSWJT10", 10), 0);
  kvrhost::SetProjectSwitch("TPSWJT10", 10, true);
  EXPECT_NE(KVRTPSCheckProject("TPSWJT10", 10), 0);
  // A switch is keyed by name and level together, so turning on level 10 for one name leaves its
  // level 14 off, and level 10 of another name too. A null name answers 0.
  EXPECT_EQ(KVRTPSCheckProject("TPSWJT10", 14), 0);
  EXPECT_EQ(KVRTPSCheckProject("TPSWJT14CG", 10), 0);
  EXPECT_EQ(KVRTPSCheckProject(nullptr, 10), 0);
  kvrhost::SetProjectSwitch("TPSWJT10", 10, false);
  EXPECT_EQ(KVRTPSCheckProject("TPSWJT10", 10), 0);
  kvrhost::SetProjectSwitch("TPC_TTRS_Tree", 300, true);
  kvrhost::ClearProjectSwitches();
  EXPECT_EQ(KVRTPSCheckProject("TPC_TTRS_Tree", 300), 0);
}

TEST(SysLog, KeepsEntriesInOrderAndWritesToStderrOnlyOnRequest) {
  kvrhost::ClearLog();
  // The variable is overridden before the capture starts, so a value in the caller's environment
  // cannot decide whether stderr stays empty.
  kvrhost::ScopedEnv quiet("KVR_SYSLOG_STDERR", nullptr);
  ::testing::internal::CaptureStderr();
  KVRSysLogError("first");
  KVRSysLogAbend("second");
  // A null text still makes an entry, with empty text, so three calls give three entries.
  KVRSysLogError(nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  const std::vector<kvrhost::LogEntry>& entries = kvrhost::LogEntries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].level, kvrhost::LogLevel::Error);
  EXPECT_EQ(entries[0].text, "first");
  EXPECT_EQ(entries[1].level, kvrhost::LogLevel::Abend);
  EXPECT_EQ(entries[2].text, "");

  kvrhost::ScopedEnv loud("KVR_SYSLOG_STDERR", "1");
  ::testing::internal::CaptureStderr();
  KVRSysLogError("shown");
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("shown"), std::string::npos);
  kvrhost::ClearLog();
  EXPECT_TRUE(kvrhost::LogEntries().empty());
}

TEST(SysLog, DevelopmentStageFromTheEnvironmentOrTheSession) {
  // The session flag can turn the stage on as well, so it is cleared first to leave the
  // environment variable as the only influence.
  kvrhost::SetDevelopmentStage(false);
  {
    kvrhost::ScopedEnv off("KVR_DEVELOPMENT_STAGE", nullptr);
    EXPECT_EQ(KVRDevelopmentStage(), 0);
    kvrhost::SetDevelopmentStage(true);
    EXPECT_NE(KVRDevelopmentStage(), 0);
    kvrhost::SetDevelopmentStage(false);
  }
  {
    kvrhost::ScopedEnv on("KVR_DEVELOPMENT_STAGE", "TRUE");
    EXPECT_NE(KVRDevelopmentStage(), 0);
  }
  // Having the variable set is not enough: the value 0 counts as off.
  kvrhost::ScopedEnv no("KVR_DEVELOPMENT_STAGE", "0");
  EXPECT_EQ(KVRDevelopmentStage(), 0);
}

TEST(PurifyTracking, CountsObjectsBetweenPushAndPop) {
  kvrhost::ClearPurifyTracking();
  int services = 0, extension = 0, unknown = 0;
  KVRTPSPurifyPush(&services, "KVRTPSServicesImpl");
  KVRTPSPurifyPush(&extension, "KVRETPSQuerySet");
  // Tracking goes by address: the second push of extension adds nothing and null is skipped, so
  // four pushes count as 2.
  KVRTPSPurifyPush(&extension, "KVRETPSQuerySet");
  KVRTPSPurifyPush(nullptr, "Nothing");
  EXPECT_EQ(kvrhost::PurifyTrackedCount(), 2);
  // The names are expected in alphabetical order, not in the order of the pushes.
  EXPECT_EQ(kvrhost::PurifyTrackedClassNames(),
            (std::vector<std::string>{"KVRETPSQuerySet", "KVRTPSServicesImpl"}));
  // Popping an address that was never pushed must leave the others tracked.
  KVRTPSPurifyPop(&unknown);
  KVRTPSPurifyPop(&services);
  EXPECT_EQ(kvrhost::PurifyTrackedClassNames(), (std::vector<std::string>{"KVRETPSQuerySet"}));
  // One pop is enough although extension was pushed twice.
  KVRTPSPurifyPop(&extension);
  EXPECT_EQ(kvrhost::PurifyTrackedCount(), 0);
}

} // namespace
