// 1-based value lists: positions, searches and removals, and a sort that stays safe with
// comparisons that never answer 0 or contradict themselves.
#include "system/KVRListValKVRUnicodeString.h"
#include "system/KVRRawCollPV.h"
#include "system/KVRRawColldouble.h"
#include "system/KVRRawCollint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Values are appended in turn, so the first one lands at position 1 and a repeated value is kept.
KVRRawCollint Ints(std::initializer_list<int> iValues) {
  KVRRawCollint list;
  for (int value : iValues)
    list.Append(value);
  return list;
}

// The loop runs from 1 through Size() inclusive because the list counts from 1, while the vector
// counts from 0: list position i ends up in values[i - 1].
std::vector<int> Values(const KVRRawCollint& iList) {
  std::vector<int> values;
  for (int i = 1; i <= iList.Size(); ++i)
    values.push_back(iList[i]);
  return values;
}

// As the library's text comparison: 1 when a is greater, else -1, never 0.
int GreaterOrMinusOne(KVRUnicodeString* iA, KVRUnicodeString* iB) {
  // A null on either side also answers -1. Two equal texts answer -1 whichever comes first, so
  // swapping the arguments does not flip the sign.
  return iA && iB && *iA > *iB ? 1 : -1;
}

TEST(ListValPositions, CountFromOneAndRaiseOutsideTheList) {
  KVRRawCollint list = Ints({10, 20, 30});
  EXPECT_EQ(list[1], 10);
  EXPECT_EQ(list[3], 30);
  list[2] = 25;
  EXPECT_EQ(Values(list), (std::vector<int>{10, 25, 30}));

  // With three elements the valid positions are 1 to 3, so these are the one just below, the one
  // just above and a negative one. An access that raises nothing reaches ADD_FAILURE instead of
  // passing silently.
  for (int position : {0, 4, -1}) {
    try {
      (void)list[position];
      ADD_FAILURE() << "position " << position << " was accepted";
    } catch (const KVRIndexError& error) {
      EXPECT_EQ(error.GetIndex(), position);
      EXPECT_EQ(error.GetSize(), 3);
      EXPECT_EQ(error.GetCode(), E_INVALIDARG);
    }
  }
  // Being const, this list goes through the read-only operator[]. EXPECT_THROW also accepts a type
  // derived from KVRError.
  const KVRRawCollint empty;
  EXPECT_THROW((void)empty[1], KVRError);
}

TEST(ListValPositions, InsertRemoveAndSwapCheckTheirPositions) {
  KVRRawCollint list = Ints({2, 4});
  // The new value takes the given position and pushes the rest back: {2, 4} becomes {1, 2, 4},
  // then {1, 2, 3, 4}.
  EXPECT_EQ(list.InsertAt(1, 1), S_OK);
  EXPECT_EQ(list.InsertAt(3, 3), S_OK);
  EXPECT_EQ(list.InsertAt(5, 5), S_OK); // Size() + 1 appends
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4, 5}));
  // Five elements allow positions 1 to 6; position 7 would leave a gap.
  EXPECT_EQ(list.InsertAt(7, 9), E_INVALIDARG);
  EXPECT_EQ(list.InsertAt(0, 9), E_INVALIDARG);

  EXPECT_EQ(list.RemovePosition(1), S_OK);
  // The list is {2, 3, 4, 5} here, so 4 is the last position. Once it is removed only three
  // elements remain, and the same call must fail.
  EXPECT_EQ(list.RemovePosition(4), S_OK);
  EXPECT_EQ(list.RemovePosition(4), E_INVALIDARG);
  EXPECT_EQ(list.Swap(1, 3), S_OK);
  EXPECT_EQ(list.Swap(1, 4), E_INVALIDARG);
  EXPECT_EQ(Values(list), (std::vector<int>{4, 3, 2}));
  list.Reverse();
  EXPECT_EQ(Values(list), (std::vector<int>{2, 3, 4}));
}

TEST(ListValSearch, LocateFromAPositionAndRemoveTheFirstOccurrence) {
  KVRRawCollint list = Ints({7, 8, 7, 9});
  EXPECT_EQ(list.Locate(7), 1);
  // The start position itself is searched. From 2 the second 7 is found at 3; from 4 only the 9 is
  // left, and the answer is 0, which is no valid position.
  EXPECT_EQ(list.Locate(7, 2), 3);
  EXPECT_EQ(list.Locate(7, 4), 0);
  // A start below 1 searches from the beginning.
  EXPECT_EQ(list.Locate(7, -3), 1);
  EXPECT_EQ(list.Locate(5), 0);

  EXPECT_EQ(list.RemoveValue(7), 1);
  EXPECT_EQ(Values(list), (std::vector<int>{8, 7, 9}));
  EXPECT_EQ(list.RemoveValue(5), 0);
  list.RemoveAll();
  EXPECT_EQ(list.Size(), 0);

  int a = 0, b = 0;
  KVRRawCollPV pointers;
  pointers.Append(&a);
  pointers.Append(&b);
  // Both integers hold 0, so finding the second one at position 2 shows that addresses are
  // compared, not the values behind them.
  EXPECT_EQ(pointers.Locate(&b), 2);
}

TEST(ListValAppend, AppendsAnotherListAndItself) {
  KVRRawCollint list = Ints({1, 2});
  list.Append(Ints({3}));
  // The source grows while it is being read, so the count to copy must be fixed at 3 beforehand; a
  // loop up to the current size would never end.
  list.Append(list);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 1, 2, 3}));
  list.Append(list[1]);
  EXPECT_EQ(list[7], 1);
}

TEST(ListValSort, ComparisonThatNeverAnswersZeroSortsAscendingWithDuplicates) {
  KVRListValKVRUnicodeString names;
  for (const char* name : {"View.3", "Capture.1", "View.3", "", "Capture.10", "Capture.1"})
    names.Append(name);
  // Equal names each claim to come before the other, which breaks the ordering std::sort requires.
  // The duplicates must still end up side by side with none lost.
  EXPECT_EQ(names.QuickSort(GreaterOrMinusOne), S_OK);
  const char* const expected[] = {"", "Capture.1", "Capture.1", "Capture.10", "View.3", "View.3"};
  ASSERT_EQ(names.Size(), 6);
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(names[i].ConvertToUTF8(), expected[i - 1]) << i;
}

// The fixed seed repeats the same sequence of answers from run to run, so a failure can be
// reproduced.
std::mt19937 gCoinSource(1234);

// Answers -1, 0 or 1 at random, whatever the elements.
int Coin(double*, double*) {
  // The cast comes before the subtraction because the generator's result is unsigned, and 0 - 1
  // would wrap around.
  return static_cast<int>(gCoinSource() % 3) - 1;
}

TEST(ListValSort, InconsistentComparisonEndsWithAPermutation) {
  for (int size : {0, 1, 2, 7, 64, 257}) {
    KVRRawColldouble list;
    std::vector<double> input;
    for (int i = 0; i < size; ++i) {
      input.push_back(i % 5);
      list.Append(i % 5);
    }
    EXPECT_EQ(list.QuickSort(Coin), S_OK);
    std::vector<double> output;
    for (int i = 1; i <= list.Size(); ++i)
      output.push_back(list[i]);
    // No particular order can be expected from random answers, so both sides are sorted and only
    // their contents are compared.
    std::sort(input.begin(), input.end());
    std::sort(output.begin(), output.end());
    EXPECT_EQ(output, input) << size;
  }
}

TEST(ListValSort, StableWithAFunctionComparisonAndRefusesANullOne) {
  // Pairs sorted on their tens only: equal tens keep their order.
  KVRRawCollint list = Ints({31, 12, 35, 10, 33});
  // 31, 35 and 33 all give 3, so their differences are 0 and they stay in that order; likewise 12
  // stays ahead of 10.
  EXPECT_EQ(list.QuickSort([](const int& a, const int& b) { return a / 10 - b / 10; }), S_OK);
  EXPECT_EQ(Values(list), (std::vector<int>{12, 10, 31, 35, 33}));

  EXPECT_EQ(list.QuickSort(static_cast<KVRRawCollint::Comparison>(nullptr)), E_INVALIDARG);
  EXPECT_EQ(list.QuickSort(std::function<int(const int&, const int&)>()), E_INVALIDARG);
  EXPECT_EQ(Values(list), (std::vector<int>{12, 10, 31, 35, 33}));
}

TEST(ListValSort, ThrowingComparisonLeavesTheListUnchanged) {
  KVRRawCollint list = Ints({3, 1, 2});
  // Three elements need at least one comparison, so the exception does occur. A sort that moved
  // elements in the list itself could leave them half ordered.
  auto throwing = [](const int&, const int&) -> int { throw KVRInternalError("SortFailed"); };
  EXPECT_THROW(list.QuickSort(throwing), KVRInternalError);
  EXPECT_EQ(Values(list), (std::vector<int>{3, 1, 2}));
}

} // namespace
