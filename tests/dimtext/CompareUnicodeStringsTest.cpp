// The text comparison given to the sorts of value lists.
#include "dimtext/KVRTPSSemanticDimBAULTextServices.h"
#include "system/KVRListValKVRUnicodeString.h"

#include <gtest/gtest.h>

namespace {

// The answer is 1 only if both texts exist and the first is greater. Null on either side gives -1,
// so a caller cannot read -1 as "smaller".
TEST(CompareUnicodeStrings, GreaterSmallerEqualAndNull) {
  KVRUnicodeString alpha("alpha"), beta("beta"), again("alpha");
  EXPECT_EQ(CompareUnicodeStrings(&beta, &alpha), 1);
  EXPECT_EQ(CompareUnicodeStrings(&alpha, &beta), -1);
  EXPECT_EQ(CompareUnicodeStrings(&alpha, &again), -1) << "equal texts never answer 0";
  EXPECT_EQ(CompareUnicodeStrings(&again, &alpha), -1);
  EXPECT_EQ(CompareUnicodeStrings(nullptr, &alpha), -1);
  EXPECT_EQ(CompareUnicodeStrings(&alpha, nullptr), -1);
}

// The two "alpha" entries answer -1 in both orders, yet the sort has to end and keep both.
TEST(CompareUnicodeStrings, SortsAListWithDuplicates) {
  KVRListValKVRUnicodeString list;
  for (const char* text : {"gamma", "alpha", "beta", "alpha"})
    list.Append(KVRUnicodeString(text));
  ASSERT_EQ(list.QuickSort(&CompareUnicodeStrings), S_OK);
  const char* expected[] = {"alpha", "alpha", "beta", "gamma"};
  // The list counts from 1 and the array from 0, hence i - 1.
  for (int i = 1; i <= list.Size(); ++i)
    EXPECT_EQ(list[i], KVRUnicodeString(expected[i - 1]));
}

} // namespace
