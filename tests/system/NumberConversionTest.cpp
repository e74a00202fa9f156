// Numbers written and read with caller formats: accepted formats behave like printf and
// scanf, and a format that does not fit the argument type is refused instead of reaching the C
// library.
#include "system/KVRUnicodeString.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct WriteCase {
  const char* format;
  const char* expected;
};

TEST(BuildFromNum, WritesWithPrintfFormats) {
  // The width counts the sign, so %5d pads -42 with two spaces. The precision counts digits only,
  // so %.4d gives -0042.
  const WriteCase intCases[] = {{"%d", "-42"},     {"%5d", "  -42"}, {"%-5d|", "-42  |"},
                                {"%+d", "-42"},    {"%i", "-42"},    {"%.4d", "-0042"},
                                {"<%d>", "<-42>"}, {"%d%%", "-42%"}};
  for (const WriteCase& c : intCases) {
    KVRUnicodeString text;
    EXPECT_EQ(text.BuildFromNum(-42, c.format), 1) << c.format;
    EXPECT_EQ(text.ConvertToUTF8(), c.expected) << c.format;
  }
  // For printf, %lf means the same as %f. In %08.3f the width of 8 includes the point and the
  // decimals: 2.500 takes five characters and gets three zeros in front.
  const WriteCase doubleCases[] = {{"%f", "2.500000"},  {"%.2f", "2.50"},
                                   {"%g", "2.5"},       {"%lf", "2.500000"},
                                   {"%.1e", "2.5e+00"}, {"%08.3f", "0002.500"}};
  for (const WriteCase& c : doubleCases) {
    KVRUnicodeString text;
    EXPECT_EQ(text.BuildFromNum(2.5, c.format), 1) << c.format;
    EXPECT_EQ(text.ConvertToUTF8(), c.expected) << c.format;
  }

  KVRUnicodeString text;
  // The u suffix selects the unsigned version, the one for which %x is accepted; a plain int with
  // %x is refused.
  EXPECT_EQ(text.BuildFromNum(255u, "%#x"), 1);
  EXPECT_EQ(text.ConvertToUTF8(), "0xff");
  EXPECT_EQ(text.BuildFromNum(LONG_MIN), 1);
  EXPECT_EQ(text.ConvertToUTF8(), std::to_string(LONG_MIN));
  EXPECT_EQ(text.BuildFromNum(ULONG_MAX, "%lX"), 1);
  // Sixteen digits hold only where long has 64 bits.
  EXPECT_EQ(text.ConvertToUTF8(), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(text.BuildFromNum(7), 1);
  EXPECT_EQ(text.ConvertToUTF8(), "7");
}

TEST(BuildFromNum, RefusesFormatsThatDoNotFitTheValue) {
  // Each would be undefined behaviour or a wrong reading with an int argument.
  const char* const intFormats[] = {
      "%s",  "%f",   "%ld", "%u", "%x", "%d %d", "%n",     "%*d",     "%.*d", "%",
      "%d%", "%lld", "%hd", "%c", "%p", "%#d",   "%1000d", "%.1000d", "",     "no number",
  };
  // The list mixes wrong length or signedness, no conversion or several, a star that would take a
  // further argument, %n, which writes to memory, and very large widths and precisions.
  for (const char* format : intFormats) {
    // The text starts out filled so that a refusal that cleared or partly wrote it would show.
    KVRUnicodeString text("kept");
    EXPECT_EQ(text.BuildFromNum(5, format), 0) << format;
    EXPECT_EQ(text.ConvertToUTF8(), "kept") << format;
  }
  // %Lf expects a long double, and %f %f would read a second argument that is never passed.
  const char* const doubleFormats[] = {"%d", "%Lf", "%f %f", "%s", "%lu"};
  for (const char* format : doubleFormats) {
    KVRUnicodeString text("kept");
    EXPECT_EQ(text.BuildFromNum(1.5, format), 0) << format;
  }
  KVRUnicodeString text;
  EXPECT_EQ(text.BuildFromNum(5, nullptr), 0);
  // The type decides, not the value: 5 would fit an int, but a long needs %ld.
  EXPECT_EQ(text.BuildFromNum(5L, "%d"), 0);
  EXPECT_EQ(text.BuildFromNum(5u, "%d"), 0);
}

TEST(ConvertToNum, ReadsWithScanfMatching) {
  // In the failing cases value is -1, the number the variable starts with, so they also check that
  // nothing was stored.
  struct Case {
    const char* text;
    const char* format;
    int items;
    int value;
  };
  // %i takes its base from the prefix, so 0x1A is 26 and 010 is 8. %3d stops after three digits,
  // making 12345 read as 123. A space in the format matches any run of white space, even an empty
  // one. 2147483648 is one more than INT_MAX and must be refused rather than wrapped.
  const Case cases[] = {
      {"42", "%d", 1, 42},
      {"  -7xyz", "%d", 1, -7},
      {"+3", "%d", 1, 3},
      {"0x1A", "%i", 1, 26},
      {"010", "%i", 1, 8},
      {"12345", "%3d", 1, 123},
      {"A=5", "A=%d", 1, 5},
      {"A = 5", "A =%d", 1, 5},
      {"50%", "%d%%", 1, 50},
      {"% 9", "%% %d", 1, 9},
      {"B=5", "A=%d", 0, -1},
      {"abc", "%d", 0, -1},
      {"", "%d", 0, -1},
      {"   ", "%d", 0, -1},
      {"-", "%d", 0, -1},
      {"2147483647", "%d", 1, INT_MAX},
      {"-2147483648", "%d", 1, INT_MIN},
      {"2147483648", "%d", 0, -1},
      {"99999999999999999999999", "%d", 0, -1},
  };
  for (const Case& c : cases) {
    int value = -1;
    // Empty or blank input counts as 0 items here, where scanf itself would return EOF.
    EXPECT_EQ(KVRUnicodeString(c.text).ConvertToNum(&value, c.format), c.items)
        << '"' << c.text << "\" with " << c.format;
    EXPECT_EQ(value, c.value) << '"' << c.text << "\" with " << c.format;
  }
}

TEST(ConvertToNum, ReadsOtherTypesInTheirRange) {
  unsigned int hex = 0;
  EXPECT_EQ(KVRUnicodeString("ff").ConvertToNum(&hex, "%x"), 1);
  EXPECT_EQ(hex, 255u);
  unsigned int unsignedValue = 3;
  // The C library accepts a minus sign for unsigned conversions and wraps the result, so -1 would
  // come out as the largest value. Here it is refused, as is 4294967296, one past the 32-bit
  // maximum.
  EXPECT_EQ(KVRUnicodeString("-1").ConvertToNum(&unsignedValue), 0);
  EXPECT_EQ(KVRUnicodeString("4294967296").ConvertToNum(&unsignedValue), 0);
  EXPECT_EQ(unsignedValue, 3u);

  long longValue = 0;
  // The magnitude is one more than LONG_MAX, so reading the digits as a positive long and negating
  // afterwards would overflow.
  EXPECT_EQ(KVRUnicodeString("-9223372036854775808").ConvertToNum(&longValue), 1);
  EXPECT_EQ(longValue, LONG_MIN);
  unsigned long unsignedLong = 0;
  EXPECT_EQ(KVRUnicodeString("18446744073709551615").ConvertToNum(&unsignedLong), 1);
  EXPECT_EQ(unsignedLong, ULONG_MAX);

  double real = 0;
  // The leading space is skipped and reading stops at the first character that cannot belong to
  // the number; the unread mm is no error.
  EXPECT_EQ(KVRUnicodeString(" 2.5e1mm").ConvertToNum(&real), 1);
  EXPECT_DOUBLE_EQ(real, 25.0);
  EXPECT_EQ(KVRUnicodeString("x=0.125").ConvertToNum(&real, "x=%lg"), 1);
  EXPECT_DOUBLE_EQ(real, 0.125);
  // 1e999 exceeds the range of a double, so the result is 0 and the earlier 0.125 stays.
  EXPECT_EQ(KVRUnicodeString("1e999").ConvertToNum(&real), 0);
  EXPECT_DOUBLE_EQ(real, 0.125);
}

TEST(ConvertToNum, RefusesFormatsThatDoNotFitTheOutput) {
  const char* const intFormats[] = {"%ld", "%u",     "%x",  "%lf", "%s", "%*d", "%d%d",
                                    "%n",  "%[0-9]", "%0d", "%c",  "%",  "",    "%hd"};
  // The text 12 is a readable number, so a 0 can only come from the format. %hd would fill just
  // part of the int, and %ld could write past its end.
  for (const char* format : intFormats) {
    int value = -1;
    EXPECT_EQ(KVRUnicodeString("12").ConvertToNum(&value, format), 0) << format;
    EXPECT_EQ(value, -1) << format;
  }
  // scanf's %f stores a float: a double needs %lf.
  const char* const doubleFormats[] = {"%f", "%g", "%Lf", "%d", "%lf %lf"};
  // With %lf %lf the second number would be stored through a pointer that was never passed.
  for (const char* format : doubleFormats) {
    double value = -1;
    EXPECT_EQ(KVRUnicodeString("1.5").ConvertToNum(&value, format), 0) << format;
    EXPECT_EQ(value, -1) << format;
  }
  int value = 0;
  EXPECT_EQ(KVRUnicodeString("1").ConvertToNum(&value, nullptr), 0);
  // The cast names the int version, since a bare nullptr would fit each pointer type alike.
  EXPECT_EQ(KVRUnicodeString("1").ConvertToNum(static_cast<int*>(nullptr)), 0);
}

} // namespace
