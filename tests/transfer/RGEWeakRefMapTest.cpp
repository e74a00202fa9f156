// The weak-reference map of the dynamic RGE manager: entries that go stale when their key or
// their RGE is deleted, and the purge that drops dead keys only.
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/Face.h"
#include "transfer/KVRQDMRGEWeakRefMap.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/RGE.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

using namespace kvrhost;

namespace {

// A bracket's faces, each with the RGE of a one-face TTRS.
struct BracketRGE {
  // The loop order fixes the indexes the tests use: 0 is Top, 1 is Bottom and 2 is Front. Both
  // vectors grow in the same pass, so faces[i] and rges[i] belong together, and a new name must go
  // at the end to keep the existing indexes valid.
  BracketRGE() {
    part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    for (const char* name : {"Top", "Bottom", "Front"}) {
      Face* face = body->FindFace(name);
      TTRSBuilder::TTRS(set, {face});
      faces.push_back(face);
      rges.push_back(TTRSBuilder::Container(part)->RGEOf(face));
    }
  }
  KVRBaseUnknown* Key(int i) const { return static_cast<ModelObject*>(faces[i]); }
  KVRBaseUnknown* Value(int i) const { return static_cast<Feature*>(rges[i]); }

  // Declared first and so destroyed last, after the raw pointers below, which this struct never
  // deletes.
  ModelBuilder b;
  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  std::vector<Face*> faces;
  std::vector<RGE*> rges;
};

// Returns the implementation object so that callers can compare it by address with Value(i), or
// null when no RGE came back. The handler ends with the call, so the result serves for identity
// checks only.
KVRBaseUnknown* Located(KVRQDMRGEWeakRefMap& iMap, KVRBaseUnknown* iKey, HRESULT* oResult,
                        bool* oStale = nullptr) {
  KVRIRGE_var rge;
  *oResult = iMap.LocateRGE(iKey, rge.Out(), oStale);
  return rge ? rge->GetImpl() : nullptr;
}

} // namespace

TEST(RGEWeakRefMap, InsertsLocatesAndRefusesBadArguments) {
  BracketRGE m;
  KVRQDMRGEWeakRefMap map(1);
  EXPECT_EQ(map.Insert(nullptr, m.Value(0)), E_FAIL);
  EXPECT_EQ(map.Insert(m.Key(0), nullptr), E_FAIL);
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(map.Insert(m.Key(i), m.Value(i)), S_OK);
  // A second entry for a key that compares equal is refused by the table.
  EXPECT_EQ(map.Insert(m.Key(0), m.Value(1)), E_FAIL);
  EXPECT_EQ(map.Size(), 3);

  HRESULT hr = E_FAIL;
  // Starts as true so that the later check proves the lookup writes false for a live entry.
  bool stale = true;
  EXPECT_EQ(Located(map, m.Key(1), &hr, &stale), m.Value(1));
  EXPECT_EQ(hr, S_OK);
  EXPECT_FALSE(stale);
  void* none = nullptr;
  EXPECT_EQ(map.LocateRGE(nullptr, &none, &stale), E_FAIL);
  EXPECT_EQ(map.LocateRGE(m.Key(0), nullptr, &stale), E_FAIL);

  // Replaces the value of an existing entry. Keys 0 and 2 now both lead to Value(2), so values may
  // repeat where keys may not.
  EXPECT_EQ(map.SetValue(m.Key(0), m.Value(2)), S_OK);
  EXPECT_EQ(Located(map, m.Key(0), &hr), m.Value(2));
  // Back is a face of the same body but was never inserted: SetValue fails for an unknown key and
  // does not add one.
  EXPECT_EQ(map.SetValue(static_cast<ModelObject*>(m.body->FindFace("Back")), m.Value(0)),
            E_FAIL);

  // Positions count from 0, so index 1 gives the second key inserted and index 3 is just past the
  // end of three entries. A null output is answered with E_INVALIDARG, a position past the end
  // with E_FAIL.
  KVRBaseUnknown_var key;
  EXPECT_EQ(map.GetKey(1, key.OutTyped()), S_OK);
  EXPECT_EQ(key->GetImpl(), m.Key(1));
  EXPECT_EQ(map.GetKey(0, nullptr), E_INVALIDARG);
  EXPECT_EQ(map.GetKey(3, key.OutTyped()), E_FAIL);
  EXPECT_EQ(map.GetRGE(0, nullptr), E_INVALIDARG);
  EXPECT_EQ(map.PrintStats(), S_OK);
}

TEST(RGEWeakRefMap, PurgeKeepsLiveKeysAndTheirOrder) {
  BracketRGE m;
  KVRQDMRGEWeakRefMap map(1);
  // S_FALSE means that nothing was dropped, which holds for an empty map and for one whose keys
  // are all alive.
  EXPECT_EQ(map.Purge(), S_FALSE);
  for (int i = 0; i < 3; ++i)
    map.Insert(m.Key(i), m.Value(i));
  EXPECT_EQ(map.Purge(), S_FALSE);
  for (int i = 0; i < 3; ++i) {
    KVRBaseUnknown_var key;
    ASSERT_EQ(map.GetKey(i, key.OutTyped()), S_OK);
    EXPECT_EQ(key->GetImpl(), m.Key(i));
  }
}

TEST(RGEWeakRefMap, ADeletedKeyIsNotFoundAndGoesWithThePurge) {
  BracketRGE m;
  KVRQDMRGEWeakRefMap map(1);
  for (int i = 0; i < 3; ++i)
    map.Insert(m.Key(i), m.Value(i));
  m.faces[1]->Delete();

  HRESULT hr = S_OK;
  EXPECT_EQ(Located(map, m.Key(1), &hr), nullptr);
  EXPECT_EQ(hr, E_FAIL);
  // A dead key cannot be removed by key: the entry waits for the purge.
  EXPECT_EQ(map.Remove(m.Key(1)), E_FAIL);
  EXPECT_EQ(map.Size(), 3);
  KVRBaseUnknown_var key;
  // The dead entry still occupies position 1, so the index is in range and the failure comes from
  // the key itself.
  EXPECT_EQ(map.GetKey(1, key.OutTyped()), E_FAIL);

  // Three entries with one dead key leave two, and S_OK tells that something was dropped. Removing
  // the live key 0 then leaves one.
  EXPECT_EQ(map.Purge(), S_OK);
  EXPECT_EQ(map.Size(), 2);
  EXPECT_EQ(Located(map, m.Key(2), &hr), m.Value(2));
  EXPECT_EQ(map.Remove(m.Key(0)), S_OK);
  EXPECT_EQ(map.Size(), 1);
}

TEST(RGEWeakRefMap, ADeletedRGEStaysAndIsReportedStale) {
  BracketRGE m;
  KVRQDMRGEWeakRefMap map(1);
  map.Insert(m.Key(0), m.Value(0));
  m.rges[0]->Delete();
  // The key is still alive, so the purge leaves the entry although its RGE is gone.
  EXPECT_EQ(map.Purge(), S_FALSE);
  HRESULT hr = S_OK;
  bool stale = false;
  EXPECT_EQ(Located(map, m.Key(0), &hr, &stale), nullptr);
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_TRUE(stale);
  void* rge = nullptr;
  EXPECT_EQ(map.GetRGE(0, &rge), E_FAIL);
  // A stale entry takes a new value.
  EXPECT_EQ(map.SetValue(m.Key(0), m.Value(1)), S_OK);
  EXPECT_EQ(Located(map, m.Key(0), &hr, &stale), m.Value(1));
  EXPECT_FALSE(stale);
}

TEST(RGEWeakRefMap, RemoveAtChecksItsIndexAndTakesDeadEntriesToo) {
  BracketRGE m;
  KVRQDMRGEWeakRefMap map(1);
  for (int i = 0; i < 3; ++i)
    map.Insert(m.Key(i), m.Value(i));
  // A negative index is an invalid argument, while an index equal to the size is a plain failure.
  EXPECT_EQ(map.RemoveAt(-1), E_INVALIDARG);
  EXPECT_EQ(map.RemoveAt(map.Size()), E_FAIL);
  m.faces[0]->Delete();
  // Removal by position needs no live key, unlike Remove, which fails on a dead one.
  EXPECT_EQ(map.RemoveAt(0), S_OK);
  EXPECT_EQ(map.Size(), 2);
  HRESULT hr = E_FAIL;
  // The remaining keys must still be found with their own values after the first entry has gone.
  EXPECT_EQ(Located(map, m.Key(1), &hr), m.Value(1));
  EXPECT_EQ(Located(map, m.Key(2), &hr), m.Value(2));
  EXPECT_EQ(map.RemoveAll(), S_OK);
  EXPECT_EQ(map.Size(), 0);
}
