// The platform's fatal error: its text goes to the standard error stream and the process ends.
#include "system/KVRFatalError.h"

#include <gtest/gtest.h>

namespace {

TEST(FatalErrorDeathTest, WritesItsTextAndAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(KVRFatalError("AssertionFailed:NULL != _rep"), "AssertionFailed:NULL != _rep");
  EXPECT_DEATH(KVRFatalError(nullptr), "");
}

} // namespace
