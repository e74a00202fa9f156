// The regional separator under a "," locale. The separator pair is set once per process, so
// each case runs in a child process that switches its numeric locale before the first call.
#include "ToolBoxAccess.h"
#include "drafting/NumericalDisplayTable.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>

namespace {

using Box = KVRTPSToleranceValueConversionToolBox;

class CommaLocale : public ::testing::Test {
protected:
  // A German locale compiled into a private directory: the machine may have none installed.
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/kvr-locale-XXXXXX";
    if (!mkdtemp(pattern))
      return;
    _directory = pattern;
    const std::string command =
        "localedef -i de_DE -f ISO-8859-1 " + _directory + "/de_DE.ISO-8859-1 >/dev/null 2>&1";
    _ready = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    if (!_directory.empty())
      std::filesystem::remove_all(_directory);
  }
  void SetUp() override {
    if (!_ready)
      GTEST_SKIP() << "localedef could not build a de_DE locale";
  }

  // In the child: the "," locale, then the checks; the exit code tells the parent.
  static void SwitchLocale() {
    setenv("LOCPATH", _directory.c_str(), 1);
    if (!std::setlocale(LC_NUMERIC, "de_DE.ISO-8859-1")) {
      std::fprintf(stderr, "locale refused\n");
      std::_Exit(2);
    }
  }

  static inline std::string _directory;
  static inline bool _ready = false;
};

#define CHILD_EXPECT(condition)                                                                    \
  if (!(condition)) {                                                                              \
    std::fprintf(stderr, "failed: %s\n", #condition);                                              \
    std::_Exit(1);                                                                                 \
  }

TEST_F(CommaLocale, CommaIsRegionalBothWays) {
  auto run = [] {
    SwitchLocale();
    CHILD_EXPECT(Box::BuildFromDouble(0.5).ConvertToUTF8() == "0.5");
    CHILD_EXPECT(Box::ConvertToDouble("0.5") == 0.5);
    CHILD_EXPECT(Box::ConvertToDouble("0,5") == 0.5);
    CHILD_EXPECT(Box::ConvertPrecisionFromIntToDouble(3) == 0.001);
    CHILD_EXPECT(Box::ConvertPrecisionFromDoubleToInt(0.25) == 2);
    CHILD_EXPECT(Box::BuildFromNUMWithPrec(1.25, 4).ConvertToUTF8() == "1,25");
    KVRUnicodeString text("1,5");
    Box::ReplaceSeperatorAsPerRegionalFormat(text, 0);
    CHILD_EXPECT(text.ConvertToUTF8() == "1.5");
    std::_Exit(0);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

TEST_F(CommaLocale, SeparatorPairIsNotRefreshedAfterALocaleChange) {
  auto run = [] {
    SwitchLocale();
    CHILD_EXPECT(Box::BuildFromDouble(0.5).ConvertToUTF8() == "0.5");
    std::setlocale(LC_NUMERIC, "C");
    // "," stays the regional separator, so the printed "." is kept.
    CHILD_EXPECT(Box::BuildFromDouble(0.5).ConvertToUTF8() == "0.5");
    std::_Exit(0);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

TEST_F(CommaLocale, DescriptionsWriteTheLocaleSeparator) {
  auto run = [] {
    SwitchLocale();
    const kvrhost::NumericalDisplayTable* table = kvrhost::NumericalDisplayTableOf("ISO");
    CHILD_EXPECT(table != nullptr);
    const kvrhost::NumericalDisplayRecord* dimm = table->FindRecord("NUM.DIMM");
    CHILD_EXPECT(dimm != nullptr);
    CHILD_EXPECT(kvrhost::NumericalDisplayText(*dimm, 12.5, 0.01, 1).ConvertToUTF8() == "12,5");
    const kvrhost::NumericalDisplayRecord* inch = table->FindRecord("NUM.INCH");
    CHILD_EXPECT(kvrhost::NumericalDisplayText(*inch, 12.7, 0.01, 1).ConvertToUTF8() == ",5");
    const kvrhost::NumericalDisplayRecord* adms = table->FindRecord("NUM.ADMS");
    const double angle = (10 + 20.0 / 60 + 30.5 / 3600) * std::numbers::pi / 180;
    CHILD_EXPECT(kvrhost::NumericalDisplayText(*adms, angle, 0.1, 3).ConvertToUTF8() ==
                 "10\u00B020'30,5\"");
    // What the description writes reads back through the toolbox.
    CHILD_EXPECT(Box::ConvertToDouble(kvrhost::NumericalDisplayText(*dimm, 12.25, 0.01, 1)) ==
                 12.25);
    std::_Exit(0);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

} // namespace
