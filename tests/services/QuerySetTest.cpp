// The set-content query of annotation sets: which lists a query collects and how each filter
// mode keeps members by the interfaces they answer.
#include "ServicesFixture.h"

#include "feature/KVRISpecObject.h"
#include "fixture/FaultPlan.h"
#include "tolerancing/AnnotationKinds.h"
#include "tolerancing/KVRITPSDatumSimple.h"
#include "tolerancing/KVRITPSQuerySet.h"
#include "tolerancing/KVRITPSSet.h"

#include <string>
#include <vector>

namespace {

// Runs the content query of an annotation set and compares the answer code, the member names in
// order and whether a list came back. SetUp builds one set holding three annotations and one
// constructed geometry, and QueryContent turns a kind mask, a filter mode and interface ids into a
// record and flattens the returned list into a Query value. The tests then cover a table of kinds
// and modes, results with no members, refused arguments with an injected failure, and each kind of
// set listed in the last test.
constexpr IID kDatumIID = KVRITPSDatumSimple::ClassIID;
// Datums answer this interface as well as kDatumIID; the two-interface cases for modes 2 and 4
// rest on that. The cases store the address of these constants, so they must stay named objects.
constexpr IID kAnnotationIID = kvrhost::kAnnotationMarkerIID;

// A null list gives an empty vector. A member that does not answer KVRISpecObject still adds an
// empty name, so the vector keeps the list's length and such a member shows up as a mismatch.
std::vector<std::string> Names(KVRIUnknownList* iList) {
  std::vector<std::string> names;
  for (int i = 0, n = iList ? iList->Size() : 0; i < n; ++i) {
    KVRISpecObject_var feature = iList->At(i);
    KVRUnicodeString name;
    if (feature)
      feature->GetName(name);
    names.push_back(name.ConvertToUTF8());
  }
  return names;
}

struct Query {
  HRESULT answer;
  std::vector<std::string> names;
  bool written;
};

// A set that does not answer KVRITPSQuerySet is recorded as a failure and yields E_NOINTERFACE
// instead of a call through a null pointer.
Query QueryContent(KVRBaseUnknown* iSet, unsigned int iKinds, unsigned int iMode,
          std::vector<const IID*> iInterfaces) {
  KVRITPSQuerySet_var query = iSet;
  EXPECT_TRUE(query);
  KVRTPSQuerySetRecord record;
  record.kindMask = iKinds;
  record.filterMode = iMode;
  // Null ids are passed on unchanged, because one case checks that the query itself skips them.
  for (const IID* iid : iInterfaces)
    record.interfaces.Append(const_cast<IID*>(iid));
  KVRIUnknownList_var list;
  Query result{};
  result.answer = query ? query->QuerySetContent(&record, list.OutTyped()) : E_NOINTERFACE;
  result.written = list != nullptr;
  result.names = Names(list);
  return result;
}

class QuerySetTest : public ServicesTest {
protected:
  // Creation order matters: the expected names follow it, with A, NOTE and B under kind bit 2 and
  // Point.1 under kind bit 32.
  void SetUp() override {
    part = b.Part("Part");
    set = b.AnnotationSet(part, "ISO", 5);
    b.Datum(set, "A");
    b.Text(set, "NOTE");
    b.Datum(set, "B");
    b.ConstructedGeometry(set, "TPSCGPoint", "Point.1");
  }
  kvrhost::PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
};

} // namespace

TEST_F(QuerySetTest, KindsAndFilterModes) {
  const std::vector<std::string> annotations = {"A", "NOTE", "B"};
  // With no interface given, "answers every one" holds for each member and "answers at least one"
  // for none. So mode 4 keeps all and mode 2 removes all, while mode 3 removes all and mode 1
  // keeps all. Kind 34 is 2 + 32, which joins both member lists.
  struct Case {
    const char* what;
    unsigned int kinds, mode;
    std::vector<const IID*> interfaces;
    HRESULT answer;
    std::vector<std::string> names;
  } cases[] = {
      {"annotations unfiltered", 2, 0, {}, S_OK, annotations},
      {"annotations answering the datum interface", 2, 4, {&kDatumIID}, S_OK, {"A", "B"}},
      {"mode 4 with no interface keeps all", 2, 4, {}, S_OK, annotations},
      {"mode 4 needs every interface", 2, 4, {&kDatumIID, &kAnnotationIID}, S_OK, {"A", "B"}},
      {"mode 1 removes those answering one", 2, 1, {&kDatumIID}, S_OK, {"NOTE"}},
      {"mode 1 with no interface keeps all", 2, 1, {}, S_OK, annotations},
      {"mode 2 removes those answering all", 2, 2, {&kDatumIID, &kAnnotationIID}, S_OK, {"NOTE"}},
      {"mode 2 with no interface removes all", 2, 2, {}, S_FALSE, {}},
      {"mode 3 keeps those answering one", 2, 3, {&kDatumIID}, S_OK, {"A", "B"}},
      {"mode 3 with no interface removes all", 2, 3, {}, S_FALSE, {}},
      {"null interface entries are skipped", 2, 3, {nullptr, &kDatumIID}, S_OK, {"A", "B"}},
      {"second member list", 32, 0, {}, S_OK, {"Point.1"}},
      {"annotations then the second list", 34, 0, {}, S_OK, {"A", "NOTE", "B", "Point.1"}},
      {"no kind bit", 0, 0, {}, S_FALSE, {}},
      {"other bits only", 1 | 4 | 64, 0, {}, S_FALSE, {}},
      {"mode 5", 2, 5, {}, E_INVALIDARG, {}},
  };
  for (const Case& c : cases) {
    const Query result = QueryContent(static_cast<KVRITPSSet*>(set), c.kinds, c.mode, c.interfaces);
    EXPECT_EQ(result.answer, c.answer) << c.what;
    EXPECT_EQ(result.names, c.names) << c.what;
    // The out pointer is written only with a list.
    EXPECT_EQ(result.written, c.answer == S_OK) << c.what;
  }
}

TEST_F(QuerySetTest, NothingAnsweringAndEmptySets) {
  // The set's own interface, which none of the members answers, so the two keeping modes 3 and 4
  // both end with nothing.
  const IID* none = &KVRITPSSet::ClassIID;
  EXPECT_EQ(QueryContent(static_cast<KVRITPSSet*>(set), 2, 3, {none}).answer, S_FALSE);
  EXPECT_EQ(QueryContent(static_cast<KVRITPSSet*>(set), 2, 4, {none}).answer, S_FALSE);
  kvrhost::AnnotationSet* empty = b.AnnotationSet(part, "ISO", 5);
  // S_FALSE is due in modes 1 and 2 as well, although they only remove members: with both lists
  // empty there is nothing left to keep.
  for (unsigned int mode = 0; mode <= 4; ++mode) {
    const Query result = QueryContent(static_cast<KVRITPSSet*>(empty), 34, mode, {&kDatumIID});
    EXPECT_EQ(result.answer, S_FALSE) << mode;
    EXPECT_FALSE(result.written) << mode;
  }
}

TEST_F(QuerySetTest, ArgumentsAndMissingLists) {
  KVRITPSQuerySet_var query = static_cast<KVRITPSSet*>(set);
  // Fatal, because the calls below go straight through this pointer.
  ASSERT_TRUE(query);
  KVRTPSQuerySetRecord record;
  record.kindMask = 2;
  KVRIUnknownList_var list;
  EXPECT_EQ(query->QuerySetContent(nullptr, list.OutTyped()), E_INVALIDARG);
  EXPECT_EQ(query->QuerySetContent(&record, nullptr), E_INVALIDARG);
  // Armed only after the two null-argument calls, so their E_INVALIDARG cannot come from the
  // fault. The record is a valid one, which leaves the fault as the cause of E_FAIL.
  Session().Faults().Fail(kvrhost::FaultPoint::SetList);
  EXPECT_EQ(query->QuerySetContent(&record, list.OutTyped()), E_FAIL);
  EXPECT_FALSE(list);
}

// The set kind must not change the answer: each new set gets one datum, and the datum filter has
// to find exactly that one.
TEST_F(QuerySetTest, EverySetKindAnswers) {
  for (kvrhost::SetKind kind :
       {kvrhost::SetKind::Regular, kvrhost::SetKind::Light, kvrhost::SetKind::Result,
        kvrhost::SetKind::K1Part, kvrhost::SetKind::K1Assembly}) {
    kvrhost::AnnotationSet* other = b.AnnotationSet(part, "ISO", 5, kind);
    b.Datum(other, "C");
    const Query result = QueryContent(static_cast<KVRITPSSet*>(other), 2, 4, {&kDatumIID});
    EXPECT_EQ(result.answer, S_OK);
    EXPECT_EQ(result.names, std::vector<std::string>{"C"});
  }
}
