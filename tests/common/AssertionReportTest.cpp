// The assertion report: its text, where it goes, and that execution goes on.
#include "common/KVRAssertionReport.h"
#include "common/KVRHandlerHelpers.h"
#include "common/KVRListValKVRListValKVRUnicodeString.h"
#include "om/KVRObject.h"
#include "system/KVRSysLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Needs at least one entry in the log, because back() is undefined on an empty container; the
// tests call it only after a report has been made.
const kvrhost::LogEntry& LastEntry() {
  return kvrhost::LogEntries().back();
}

} // namespace

TEST(AssertionReport, FormatsTheSharedTextWithItsFieldWidths) {
  struct Case {
    const char* tag;
    const char* text;
    const char* file;
    int line;
    std::string expected;
  };
  // The table rows keep only c_str() pointers into these three strings, so the strings must
  // outlive the loop over the rows.
  const std::string longText(60, 't');
  const std::string longTag(40, 'g');
  const std::string longFile(200, 'f');
  const Case cases[] = {
      {"ON POINTER ", "NULL handler", "KVRTPSServices.cpp", 42,
       ">> ASSERTION FAILED ON POINTER : NULL handler [File: KVRTPSServices.cpp:  42].<<\n"},
      {"BOOL IS FALSE", "", "a.cpp", 2353,
       ">> ASSERTION FAILED BOOL IS FALSE:  [File: a.cpp:2353].<<\n"},
      {"", "text", "b.cpp", 123456, ">> ASSERTION FAILED : text [File: b.cpp:123456].<<\n"},
      {longTag.c_str(), longText.c_str(), longFile.c_str(), 7,
       ">> ASSERTION FAILED " + longTag.substr(0, 32) + ": " + longText.substr(0, 40) +
           " [File: " + longFile.substr(0, 128) + ":   7].<<\n"},
  };
  for (const Case& c : cases) {
    kvrhost::ClearLog();
    int length = KVRAssertionReport(c.tag, c.text, c.file, c.line);
    // Stops the test before LastEntry() can touch an empty log, and shows that one call writes one
    // entry.
    ASSERT_EQ(kvrhost::LogEntries().size(), 1u);
    EXPECT_EQ(LastEntry().text, c.expected);
    EXPECT_EQ(length, static_cast<int>(c.expected.size()));
    EXPECT_EQ(LastEntry().level, kvrhost::LogLevel::Error);
  }
}

TEST(AssertionReport, DevelopmentStagePrintsAndLogsAnAbend) {
  kvrhost::SetDevelopmentStage(true);
  // Capturing has to start before the macro runs, since the report is printed during the call.
  testing::internal::CaptureStderr();
  KVR_ASSERT_NULL_HANDLER();
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find(">> ASSERTION FAILED ON POINTER : NULL handler [File: "),
            std::string::npos);
  EXPECT_EQ(LastEntry().level, kvrhost::LogLevel::Abend);
  EXPECT_EQ(LastEntry().text, printed);
}

TEST(AssertionReport, NullPointerAndFailedCallTags) {
  KVR_ASSERT_NULL_POINTER();
  // rfind from position 0 can match only at the start, so this is a prefix test; the file and line
  // that follow depend on where the macro stands.
  EXPECT_EQ(LastEntry().text.rfind(">> ASSERTION FAILED ON POINTER :  [File: ", 0), 0u);
  KVR_ASSERT_FALSE();
  EXPECT_EQ(LastEntry().text.rfind(">> ASSERTION FAILED BOOL IS FALSE:  [File: ", 0), 0u);
  KVR_ASSERT_REPORT_AT(KVRAssertTagPointer, "", "KVRTPSTTRSServices", 2353);
  EXPECT_EQ(LastEntry().text,
            ">> ASSERTION FAILED ON POINTER :  [File: KVRTPSTTRSServices:2353].<<\n");
}

TEST(HandlerHelpers, QueryAndAdopt) {
  KVRBaseUnknown_var object = KVRAdoptVar<KVRBaseUnknown>(new KVRObject("Plain"));
  // A count of 1 means the variable holds the sole reference to the new object.
  EXPECT_EQ(object->RefCount(), 1u);
  IUnknown_var identity = KVRQueryVar<IUnknown>(object);
  EXPECT_TRUE(identity);
  EXPECT_TRUE(KVRQueryVar<IUnknown>(nullptr).IsNull());
}

TEST(ListOfStringLists, RowsKeepTheirOrder) {
  KVRListValKVRListValKVRUnicodeString rows;
  KVRListValKVRUnicodeString row;
  row.Append(KVRUnicodeString("a"));
  row.Append(KVRUnicodeString("b"));
  rows.Append(row);
  // Emptying and refilling the same row must not disturb the row already appended: rows[1][2] is
  // still "b", so Append keeps its own copy. Indices start at 1.
  row.RemoveAll();
  row.Append(KVRUnicodeString("c"));
  rows.Append(row);
  ASSERT_EQ(rows.Size(), 2);
  EXPECT_EQ(rows[1][2], KVRUnicodeString("b"));
  EXPECT_EQ(rows[2][1], KVRUnicodeString("c"));
}
