// The simple hash table: equality by the caller's callbacks, one entry per equal element,
// insertion order for positions, and walks over the elements of one key.
#include "system/KVRSysSimpleHashTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Record {
  std::string key;
  int value;
};

// Every record falls into one of two keys, so that equal keys hold different records.
unsigned int HashByLength(void* iElement) {
  return static_cast<unsigned int>(static_cast<Record*>(iElement)->key.size() % 2);
}

int SameKey(void* iFirst, void* iSecond) {
  return static_cast<Record*>(iFirst)->key == static_cast<Record*>(iSecond)->key;
}

std::vector<std::string> Keys(const KVRSysSimpleHashTable& iTable) {
  std::vector<std::string> keys;
  for (int i = 0; i < iTable.Size(); ++i)
    keys.push_back(static_cast<Record*>(iTable.Get(i))->key);
  return keys;
}

TEST(SimpleHashTable, OneEntryPerEqualElementFoundByTheCallbacks) {
  KVRSysSimpleHashTable table(1, HashByLength, SameKey);
  Record a{"A", 1}, bb{"BB", 2}, c{"C", 3}, otherA{"A", 4};
  EXPECT_EQ(table.Insert(&a), 1);
  EXPECT_EQ(table.Insert(&bb), 1);
  EXPECT_EQ(table.Insert(&c), 1);
  EXPECT_EQ(table.Insert(&otherA), 0);
  EXPECT_EQ(table.Insert(nullptr), -1);
  EXPECT_EQ(table.Size(), 3);

  Record probe{"A", 0};
  EXPECT_EQ(table.Locate(&probe), &a);
  probe.key = "Z";
  EXPECT_EQ(table.Locate(&probe), nullptr);
  EXPECT_EQ(table.Locate(nullptr), nullptr);

  probe.key = "BB";
  EXPECT_EQ(table.Remove(&probe), &bb);
  EXPECT_EQ(table.Remove(&probe), nullptr);
  EXPECT_EQ(Keys(table), (std::vector<std::string>{"A", "C"}));
}

TEST(SimpleHashTable, PositionsFollowInsertionOrderThroughGrowthAndRemoval) {
  KVRSysSimpleHashTable table(1, HashByLength, SameKey);
  std::vector<Record> records;
  for (int i = 0; i < 100; ++i)
    records.push_back({"k" + std::to_string(i), i});
  for (Record& record : records)
    ASSERT_EQ(table.Insert(&record), 1);
  Record probe{"k50", 0};
  EXPECT_EQ(table.Remove(&probe), &records[50]);
  ASSERT_EQ(table.Size(), 99);
  EXPECT_EQ(table.Get(49), &records[49]);
  EXPECT_EQ(table.Get(50), &records[51]);
  EXPECT_EQ(table.Get(98), &records[99]);
  EXPECT_EQ(table.Get(99), nullptr);
  EXPECT_EQ(table.Get(-1), nullptr);
  for (int i = 0; i < 100; ++i) {
    probe.key = "k" + std::to_string(i);
    EXPECT_EQ(table.Locate(&probe), i == 50 ? nullptr : &records[i]) << i;
  }

  table.RemoveAll();
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(records[0].value, 0); // the elements are the caller's
  EXPECT_EQ(table.Insert(&records[0]), 1);
}

// Removals leave the others at their insertion positions, however many there are and in
// whatever order they come, also with reads and insertions between them.
TEST(SimpleHashTable, PositionsStayInInsertionOrderThroughInterleavedRemovals) {
  KVRSysSimpleHashTable table(1, HashByLength, SameKey);
  std::vector<Record> records;
  for (int i = 0; i < 300; ++i)
    records.push_back({"k" + std::to_string(i), i});
  std::vector<Record*> expected;
  for (Record& record : records) {
    ASSERT_EQ(table.Insert(&record), 1);
    expected.push_back(&record);
  }
  const auto matches = [&]() {
    if (table.Size() != static_cast<int>(expected.size()))
      return false;
    for (int i = 0; i < table.Size(); ++i)
      if (table.Get(i) != expected[static_cast<std::size_t>(i)])
        return false;
    return table.Get(table.Size()) == nullptr;
  };
  const auto remove = [&](Record* iRecord) {
    Record probe{iRecord->key, 0};
    EXPECT_EQ(table.Remove(&probe), iRecord);
    expected.erase(std::find(expected.begin(), expected.end(), iRecord));
  };
  // Every third one, from the back, reading after each removal.
  for (int i = 297; i >= 0; i -= 3) {
    remove(&records[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(matches()) << "after removing k" << i;
  }
  // Removed ones come back at the end; then the front goes one by one.
  for (int i : {0, 150, 3}) {
    ASSERT_EQ(table.Insert(&records[static_cast<std::size_t>(i)]), 1);
    expected.push_back(&records[static_cast<std::size_t>(i)]);
  }
  ASSERT_TRUE(matches());
  while (expected.size() > 5) {
    remove(expected.front());
    ASSERT_TRUE(matches()) << expected.size() << " left";
  }
  for (Record* record : expected) {
    Record probe{record->key, 0};
    EXPECT_EQ(table.Locate(&probe), record);
  }
}

TEST(SimpleHashTable, KeyWalkVisitsEveryElementOfOneKey) {
  KVRSysSimpleHashTable table(4, HashByLength, SameKey);
  Record a{"A", 1}, bb{"BB", 2}, c{"C", 3}, dd{"DD", 4};
  for (Record* record : {&a, &bb, &c, &dd})
    table.Insert(record);
  std::vector<void*> odd;
  for (void* element = table.KeyLocate(1); element; element = table.NextKeyLocate())
    odd.push_back(element);
  EXPECT_EQ(odd, (std::vector<void*>{&a, &c}));
  EXPECT_EQ(table.KeyLocate(7), nullptr);

  EXPECT_EQ(table.KeyLocate(0), &bb);
  table.Remove(&bb);
  EXPECT_EQ(table.NextKeyLocate(), nullptr); // a removal ends the walk
}

TEST(SimpleHashTable, DefaultsCompareThePointersThemselves) {
  KVRSysSimpleHashTable table;
  int first = 1, second = 1;
  EXPECT_EQ(table.Insert(&first), 1);
  EXPECT_EQ(table.Insert(&second), 1);
  EXPECT_EQ(table.Insert(&first), 0);
  EXPECT_EQ(table.Locate(&second), &second);
  EXPECT_EQ(KVRSimpleHashCompare(&first, &first), 1);
  EXPECT_EQ(KVRSimpleHashCompare(&first, &second), 0);
  EXPECT_EQ(KVRSimpleHashIt(&first), KVRSimpleHashIt(&first));

  KVRSysSimpleHashTable withNullCallbacks(0, nullptr, nullptr);
  EXPECT_EQ(withNullCallbacks.Insert(&first), 1);
  EXPECT_EQ(withNullCallbacks.Locate(&first), &first);
}

} // namespace
