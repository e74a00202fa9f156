// The process-wide cache of annotation sets through its facade: the switches, adding and
// removing sets, clearing with the participants told once, sharing, deletion and the facades
// that outlive their cache. Each test deletes the cache it made, since the cache holds sets.
#include "ServicesFixture.h"

#include <tuple>

#include "fixture/CallLog.h"
#include "tolerancing/KVRIQDMSetCacheMngtSinglServices.h"

namespace {

using kvrhost::CallLog;

KVRIQDMSetCacheMngtSinglServices_var Facade() {
  KVRIQDMSetCacheMngtSinglServices_var facade;
  EXPECT_SUCCEEDED_HR(KVRInstantiateComponent("KVRQDMSetCacheMngtSinglServices",
                                              KVRIQDMSetCacheMngtSinglServices::ClassIID,
                                              facade.Out()));
  return facade;
}

class SetCacheTest : public ServicesTest {
protected:
  void SetUp() override {
    part = b.Part("Bracket");
    facade = Facade();
    ASSERT_TRUE(facade);
  }
  void TearDown() override {
    if (KVRIQDMSetCacheMngtSinglServices_var last = Facade(); last)
      last->DeleteCacheInstance();
  }
  kvrhost::AnnotationSet* NewSet(const std::string& iAlias) {
    kvrhost::AnnotationSet* set = b.AnnotationSet(part, "ISO", 4);
    set->SetAlias(iAlias);
    return set;
  }
  static KVRBaseUnknown_var Var(kvrhost::AnnotationSet* iSet) {
    return KVRBaseUnknown_var(static_cast<KVRIQDMSet*>(iSet));
  }

  kvrhost::PartRef part;
  KVRIQDMSetCacheMngtSinglServices_var facade;
};

TEST_F(SetCacheTest, Switches) {
  KVRBoolean first = 0, second = 1, third = 0;
  ASSERT_EQ(facade->GetFirstFlag(&first), S_OK);
  ASSERT_EQ(facade->GetSecondFlag(&second), S_OK);
  ASSERT_EQ(facade->GetThirdFlag(&third), S_OK);
  EXPECT_EQ(std::make_tuple(first, second, third), std::make_tuple(1, 0, 1));
  EXPECT_EQ(facade->SetFirstFlag(0), S_OK);
  EXPECT_EQ(facade->SetSecondFlag(1), S_OK);
  EXPECT_EQ(facade->SetThirdFlag(0), S_OK);
  // A second facade shares the cache and its switches.
  KVRIQDMSetCacheMngtSinglServices_var other = Facade();
  EXPECT_EQ(other->GetCacheInstance(), facade->GetCacheInstance());
  other->GetFirstFlag(&first);
  other->GetSecondFlag(&second);
  other->GetThirdFlag(&third);
  EXPECT_EQ(std::make_tuple(first, second, third), std::make_tuple(0, 1, 0));
  EXPECT_EQ(facade->GetFirstFlag(nullptr), E_FAIL);
}

TEST_F(SetCacheTest, AddRemoveAndClear) {
  kvrhost::AnnotationSet* a = NewSet("A");
  kvrhost::AnnotationSet* c = NewSet("C");
  EXPECT_EQ(facade->AddSetToCache(Var(a)), S_OK);
  EXPECT_EQ(facade->AddSetToCache(Var(a)), S_OK); // the same set once
  EXPECT_EQ(facade->AddSetToCache(Var(c)), S_OK);
  EXPECT_EQ(facade->AddSetToCache(KVRBaseUnknown_var()), E_FAIL);
  EXPECT_EQ(facade->RemoveSetFromCache(KVRBaseUnknown_var()), E_FAIL);
  // Removing a set that is not cached changes nothing.
  kvrhost::AnnotationSet* uncached = NewSet("U");
  EXPECT_EQ(facade->RemoveSetFromCache(Var(uncached)), S_OK);
  CallLog::Clear();
  ASSERT_EQ(facade->ClearCache(), S_OK);
  EXPECT_EQ(CallLog::Entries(), (std::vector<std::string>{"CacheCleared A", "CacheCleared C"}));
  // Cleared: nothing is told again.
  CallLog::Clear();
  ASSERT_EQ(facade->ClearCache(), S_OK);
  EXPECT_TRUE(CallLog::Entries().empty());
  // A removed set is not told.
  facade->AddSetToCache(Var(a));
  facade->AddSetToCache(Var(c));
  EXPECT_EQ(facade->RemoveSetFromCache(Var(a)), S_OK);
  CallLog::Clear();
  facade->ClearCache();
  EXPECT_EQ(CallLog::Entries(), std::vector<std::string>{"CacheCleared C"});
}

TEST_F(SetCacheTest, EntriesThatAreNoParticipantsAreDropped) {
  kvrhost::AnnotationSet* set = NewSet("A");
  facade->AddSetToCache(KVRBaseUnknown_var(static_cast<KVRITPS*>(b.Text(set, "note"))));
  facade->AddSetToCache(Var(set));
  CallLog::Clear();
  ASSERT_EQ(facade->ClearCache(), S_OK);
  EXPECT_EQ(CallLog::Entries(), std::vector<std::string>{"CacheCleared A"});
}

TEST_F(SetCacheTest, FacadesAfterTheCacheWent) {
  kvrhost::AnnotationSet* set = NewSet("A");
  facade->AddSetToCache(Var(set));
  KVRBaseUnknown* cache = facade->GetCacheInstance();
  ASSERT_TRUE(cache);
  ASSERT_EQ(facade->DeleteCacheInstance(), S_OK);
  // The old facade reaches nothing, even when a new cache is made.
  EXPECT_FALSE(facade->GetCacheInstance());
  KVRBoolean flag = 0;
  EXPECT_EQ(facade->GetFirstFlag(&flag), E_FAIL);
  EXPECT_EQ(facade->AddSetToCache(Var(set)), E_FAIL);
  EXPECT_EQ(facade->ClearCache(), E_FAIL);
  EXPECT_EQ(facade->DeleteCacheInstance(), E_FAIL);
  KVRIQDMSetCacheMngtSinglServices_var fresh = Facade();
  ASSERT_TRUE(fresh->GetCacheInstance());
  EXPECT_FALSE(facade->GetCacheInstance());
  EXPECT_EQ(facade->SetSecondFlag(1), E_FAIL);
  // The new cache is empty, with the first switches.
  ASSERT_EQ(fresh->GetFirstFlag(&flag), S_OK);
  EXPECT_EQ(flag, 1);
  CallLog::Clear();
  fresh->ClearCache();
  EXPECT_TRUE(CallLog::Entries().empty());
}

} // namespace
