// Texts as UTF-16 code units: UTF-8 and wide round trips, positions and lengths counted in code
// units, searching and replacing, and use as a hash key.
#include "system/KVRString.h"
#include "system/KVRUnicodeString.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

namespace {

// "é" is one code unit, "⌀" one, "𝄞" (U+1D11E) a surrogate pair of two.
const char* const kMixed = "a\xC3\xA9\xE2\x8C\x80\xF0\x9D\x84\x9E"
                           "b";

TEST(UnicodeStringUTF8, RoundTripsAndCountsCodeUnits) {
  struct Case {
    const char* utf8;
    std::u16string units;
  };
  const Case cases[] = {
      {"", u""},
      {"plain", u"plain"},
      {"\xC3\xA9", u"\u00E9"},
      {"\xE2\x8C\x80"
       "12",
       u"\u2300"
       u"12"},
      {kMixed, u"a\u00E9\u2300\U0001D11Eb"},
  };
  for (const Case& c : cases) {
    const KVRUnicodeString text(c.utf8);
    EXPECT_EQ(text.GetUnits(), c.units) << c.utf8;
    EXPECT_EQ(text.GetLengthInChar(), static_cast<int>(c.units.size())) << c.utf8;
    EXPECT_EQ(text.ConvertToUTF8(), c.utf8);
    EXPECT_EQ(text.ConvertToChar(), c.utf8);
  }
  // The 11 bytes of kMixed (1 + 2 + 3 + 4 + 1) become 6 units (1 + 1 + 1 + 2 + 1), because only
  // the last non-ASCII character needs a surrogate pair.
  EXPECT_EQ(KVRUnicodeString(kMixed).GetLengthInChar(), 6);
}

TEST(UnicodeStringUTF8, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    const char* utf8;
    std::u16string units;
  };
  // Each rejected byte gives its own U+FFFD, so a truncated two-byte prefix gives two and an
  // encoded surrogate three. The literals are split after a hex escape because the escape would
  // otherwise swallow a following hex digit such as b.
  const Case cases[] = {
      {"a\xFF"
       "b",
       u"a\uFFFDb"},       // byte that never starts a sequence
      {"\xC3", u"\uFFFD"}, // truncated at the end
      {"\xE2\x8C"
       "x",
       u"\uFFFD\uFFFDx"},                      // truncated before a plain character
      {"\xC0\xAF", u"\uFFFD\uFFFD"},           // overlong '/'
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, // encoded surrogate
  };
  for (const Case& c : cases)
    EXPECT_EQ(KVRUnicodeString(c.utf8).GetUnits(), c.units) << c.utf8;

  KVRUnicodeString loneSurrogate;
  // The array has no terminator, so its length must be passed. 0xD834 is a high surrogate without
  // its partner and comes out as U+FFFD, bytes EF BF BD.
  const char16_t units[] = {u'x', 0xD834};
  loneSurrogate.BuildFromUCChar(units, 2);
  EXPECT_EQ(loneSurrogate.ConvertToUTF8(), "x\xEF\xBF\xBD");

  KVRUnicodeString fromNull("x");
  // Building from null replaces the earlier text with an empty one instead of keeping "x".
  fromNull.BuildFromChar(nullptr);
  EXPECT_TRUE(fromNull.IsNull());
}

TEST(UnicodeStringWide, CombinesSurrogatePairsAndNeverOverrunsTheBuffer) {
  KVRUnicodeString text;
  text.BuildFromWChar(L"a\u00E9\U0001D11E");
  EXPECT_EQ(text.GetLengthInChar(), 4);

  wchar_t buffer[8];
  // The result counts wide characters without the terminator. The 4 units become 3 because the
  // pair is joined into one, which relies on a wchar_t of 32 bits.
  EXPECT_EQ(text.ConvertToWChar(buffer, 8), 3);
  EXPECT_EQ(std::wstring(buffer), L"a\u00E9\U0001D11E");

  // Room for two characters and the terminator.
  wchar_t small[3] = {L'#', L'#', L'#'};
  // The third slot is kept for the terminator, so the last character is dropped. The buffer is
  // filled with # beforehand, so a missing terminator would not go unnoticed.
  EXPECT_EQ(text.ConvertToWChar(small, 3), 2);
  EXPECT_EQ(std::wstring(small), L"a\u00E9");

  // A buffer that cannot hold even the terminator answers -1, which stays distinct from 0
  // characters written.
  EXPECT_EQ(text.ConvertToWChar(nullptr, 8), -1);
  EXPECT_EQ(text.ConvertToWChar(buffer, 0), -1);
}

TEST(UnicodeStringBuffers, SixteenBitBuffersWithAndWithoutLength) {
  KVRUnicodeString text;
  // With an explicit length the embedded null is an ordinary unit; without one the text ends
  // there, giving 3 instead of 7.
  text.BuildFromUCChar(u"abc\0def", 7);
  EXPECT_EQ(text.GetLengthInChar(), 7);
  text.BuildFromUCChar(u"abc\0def");
  EXPECT_EQ(text.GetLengthInChar(), 3);
  EXPECT_EQ(std::u16string(text.ConvertToUCChar()), u"abc");
  text.BuildFromUCChar(nullptr, 3);
  EXPECT_TRUE(text.IsNull());
}

TEST(UnicodeStringPositions, SubStringKeepsThePartInsideTheText) {
  struct Case {
    int start;
    int length;
    const char* expected;
  };
  // The result is the overlap of the range with the text. Start -2 with length 3 covers positions
  // -2, -1 and 0, so only "a" remains. The last rows use the limits of int, where a plain start +
  // length can overflow; the smallest int is written as a subtraction because its magnitude does
  // not fit in an int literal.
  const Case cases[] = {
      {0, 3, "abc"},
      {2, 2, "cd"},
      {4, 10, "ef"},
      {6, 1, ""},
      {9, 2, ""},
      {-2, 3, "a"},
      {-5, 2, ""},
      {1, -1, ""},
      {0, 2147483647, "abcdef"},
      {2147483647, 2147483647, ""},
      {-2147483647 - 1, 2147483647, ""},
  };
  const KVRUnicodeString text("abcdef");
  for (const Case& c : cases)
    EXPECT_EQ(text.SubString(c.start, c.length).ConvertToUTF8(), c.expected)
        << c.start << ", " << c.length;
  // A surrogate pair counts as two positions.
  EXPECT_EQ(KVRUnicodeString(kMixed).SubString(5, 1).ConvertToUTF8(), "b");
}

TEST(UnicodeStringPositions, CharAtAndResize) {
  const KVRUnicodeString text("ab");
  EXPECT_EQ(text[1], u'b');
  // A position outside the text, including the one just past the end, answers 0 instead of
  // failing.
  EXPECT_EQ(text.CharAt(2), 0);
  EXPECT_EQ(text.CharAt(-1), 0);

  KVRUnicodeString padded("NUM.DIMM");
  // Growing pads with blanks on the right, here 8 of them after 8 characters; shrinking cuts the
  // end, and a negative size empties the text.
  padded.Resize(16);
  EXPECT_EQ(padded.ConvertToUTF8(), "NUM.DIMM        ");
  padded.Resize(3);
  EXPECT_EQ(padded.ConvertToUTF8(), "NUM");
  padded.Resize(-4);
  EXPECT_TRUE(padded.IsNull());
}

TEST(UnicodeStringSearch, FindsFromAPosition) {
  const KVRUnicodeString text("A-B-A");
  EXPECT_EQ(text.SearchSubString("A"), 0);
  // The start position is zero-based and itself searched: from 1 the match at 0 is skipped and the
  // one at 4 found. An empty pattern or a start outside the text gives -1.
  EXPECT_EQ(text.SearchSubString("A", 1), 4);
  EXPECT_EQ(text.SearchSubString("A", 5), -1);
  EXPECT_EQ(text.SearchSubString("C"), -1);
  EXPECT_EQ(text.SearchSubString(""), -1);
  EXPECT_EQ(text.SearchSubString("A", -1), -1);
  EXPECT_EQ(text.SearchSubString("A", 99), -1);
}

TEST(UnicodeStringReplace, AllOccurrencesWithoutRescanningTheReplacement) {
  struct Case {
    const char* text;
    const char* oldText;
    const char* newText;
    int count;
    const char* expected;
  };
  // Matches are taken from left to right without overlap, so "aaaa" holds "aa" twice, not three
  // times. The search resumes behind the inserted text; otherwise replacing "a" by "aa" would
  // never end. An empty old text matches nothing.
  const Case cases[] = {
      {"a/b/c", "/", "\\", 2, "a\\b\\c"},
      {"aaa", "a", "aa", 3, "aaaaaa"},
      {"aaaa", "aa", "b", 2, "bb"},
      {"abc", "", "x", 0, "abc"},
      {"abc", "z", "x", 0, "abc"},
      {"\xE2\x8C\x80"
       "5 \xE2\x8C\x80"
       "6",
       "\xE2\x8C\x80", "D", 2, "D5 D6"},
  };
  for (const Case& c : cases) {
    KVRUnicodeString text(c.text);
    EXPECT_EQ(text.ReplaceSubString(c.oldText, c.newText), c.count) << c.text;
    EXPECT_EQ(text.ConvertToUTF8(), c.expected) << c.text;
  }

  KVRUnicodeString self("ab");
  // The text is its own search pattern here, so the pattern must not change while the replacement
  // is under way.
  EXPECT_EQ(self.ReplaceAll(self, KVRUnicodeString("[") + self + "]"), 1);
  EXPECT_EQ(self.ConvertToUTF8(), "[ab]");
}

TEST(UnicodeStringReplace, ARangeIsReplacedOrRefused) {
  KVRUnicodeString text("abcdef");
  EXPECT_EQ(text.ReplaceSubString(1, 2, "XYZ"), S_OK);
  EXPECT_EQ(text.ConvertToUTF8(), "aXYZdef");
  // A length past the end is cut to what is there: from position 5 of "aXYZdef" only "ef" is
  // replaced.
  EXPECT_EQ(text.ReplaceSubString(5, 100, "!"), S_OK);
  EXPECT_EQ(text.ConvertToUTF8(), "aXYZd!");
  // A start equal to the length, here 6, is still valid and appends.
  EXPECT_EQ(text.ReplaceSubString(6, 0, "?"), S_OK);
  EXPECT_EQ(text.ConvertToUTF8(), "aXYZd!?");
  // The text now has 7 units, so 8 lies beyond the end. A refused call must leave the text as it
  // was, which the last check confirms.
  EXPECT_EQ(text.ReplaceSubString(8, 0, "x"), E_INVALIDARG);
  EXPECT_EQ(text.ReplaceSubString(-1, 1, "x"), E_INVALIDARG);
  EXPECT_EQ(text.ReplaceSubString(0, -1, "x"), E_INVALIDARG);
  EXPECT_EQ(text.ConvertToUTF8(), "aXYZd!?");
}

TEST(UnicodeStringCase, UpperLowerAndStripTouchOnlyAsciiAndBlanks) {
  KVRUnicodeString text(" \t\xC3\xA9t\xC3\xA9 Abc \t ");
  // Blanks and tabs go from both ends only; the blank between the words stays.
  text.Strip();
  EXPECT_EQ(text.ConvertToUTF8(), "\xC3\xA9t\xC3\xA9 Abc");
  text.ToUpper();
  EXPECT_EQ(text.ConvertToUTF8(), "\xC3\xA9T\xC3\xA9 ABC");
  text.ToLower();
  EXPECT_EQ(text.ConvertToUTF8(), "\xC3\xA9t\xC3\xA9 abc");

  KVRUnicodeString blanks("   ");
  blanks.Strip();
  EXPECT_TRUE(blanks.IsNull());
}

TEST(UnicodeStringCompare, CompareAnswersEqualityAndOperatorsTheOrder) {
  const KVRUnicodeString circle("Circle");
  // Compare answers 1 for equal and 0 for different, the reverse of strcmp, and gives no order.
  EXPECT_EQ(circle.Compare("Circle"), 1);
  EXPECT_EQ(circle.Compare("circle"), 0);
  EXPECT_EQ(circle.Compare(""), 0);

  EXPECT_TRUE(KVRUnicodeString("A") < KVRUnicodeString("B"));
  EXPECT_TRUE(KVRUnicodeString("AB") > KVRUnicodeString("A"));
  // The first differing unit decides before the length does; length counts only when one text is
  // the beginning of the other.
  EXPECT_TRUE(KVRUnicodeString("B") > KVRUnicodeString("AZ"));
  EXPECT_TRUE(KVRUnicodeString("x") == "x");
  EXPECT_TRUE(KVRUnicodeString("x") != "y");
  EXPECT_EQ(KVRUnicodeString("a") + "b" + KVRUnicodeString("c"), KVRUnicodeString("abc"));
}

TEST(UnicodeStringHash, EqualTextsFindTheSameEntry) {
  std::unordered_map<KVRUnicodeString, int> table;
  table[KVRUnicodeString("\xE2\x8C\x80")] = 1;
  table[KVRUnicodeString("Datum A")] = 2;
  // A key put together by appending, or built from wide text, must hash and compare like one made
  // from UTF-8 in one step.
  KVRUnicodeString key("Datum");
  key += " A";
  EXPECT_EQ(table.at(key), 2);
  KVRUnicodeString diameter;
  diameter.BuildFromWChar(L"\u2300");
  EXPECT_EQ(table.at(diameter), 1);
  EXPECT_EQ(table.count("Datum B"), 0u);
}

TEST(NarrowString, ConvertsThroughUTF8AndOrdersBytewise) {
  const KVRUnicodeString text(kMixed);
  const KVRString narrow(text);
  // Here the length counts UTF-8 bytes, 11, where the same text has 6 UTF-16 units.
  EXPECT_EQ(narrow.GetLengthInChar(), 11);
  EXPECT_EQ(narrow.ConvertToUnicodeString(), text);
  EXPECT_STREQ(KVRString(nullptr).c_str(), "");
  EXPECT_TRUE(KVRString().IsNull());

  KVRString name("KVRTPS");
  name += ".";
  EXPECT_EQ(name + "Code1", KVRString("KVRTPS.Code1"));
  // Bytewise order puts upper case before lower case: A is 0x41 and a is 0x61.
  EXPECT_TRUE(KVRString("A") < KVRString("a"));
  std::unordered_map<KVRString, int> table{{KVRString("k"), 3}};
  EXPECT_EQ(table.at("k"), 3);
}

} // namespace
