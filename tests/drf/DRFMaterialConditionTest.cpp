// Whether a datum may carry a material condition: the simple datum of its label in a list must
// stand on a feature of size that a size dimension tolerances.
#include "DRFRulesModel.h"

#include "drf/KVRTPSExpertDRFAdapter.h"
#include "ttrs/TTRS.h"

#include <functional>

#include <gtest/gtest.h>
#include "KVRTestSupport.h"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

using namespace drftest;

namespace {

// Tests put this interface on a dimension with AddMarker. When AnalyseList is called with iForm 1,
// a size dimension counts only if it carries it.
constexpr IID kDimensionFirstFormIID = KVR_IID("{DFE54C5C-3FE4-11D5-90AC-0004AC96DF1D}");

// The adapter as a library deriving from it sees it.
class Adapter : public KVRTPSExpertDRFAdapter {
public:
  using KVRTPSExpertDRFAdapter::RunFurtherSizeAnalysisInYBNContext;
  using KVRTPSExpertDRFAdapter::SearchDatumSimpleTTRS;
  KVRBoolean AnalyseList(KVRListValKVRBaseUnknown_var* iObjects, KVRBoolean iForm) {
    return AnalyseListOfDimension(iObjects, iForm);
  }
  // Reads what the last analysis left in the adapter. In the cases below, 0 means that nothing was
  // analysed, 1 that no suitable size dimension was found and 2 that the datum was covered.
  int Outcome() const { return _AnalysisOutcome; }
};

// Keeps the order of the annotations. The returned handle holds the list until the end of the full
// expression, so a call can take ListOf(...) directly as an argument.
KVRITPSList_var ListOf(const std::vector<kvrhost::Annotation*>& iAnnotations) {
  KVRITPSList_var list;
  KVRCreateKVRITPSList(list.OutTyped());
  for (kvrhost::Annotation* annotation : iAnnotations)
    list->Append(static_cast<KVRITPS*>(annotation));
  return list;
}

struct MatCond {
  HRESULT answer;
  KVRBoolean flag;
  int outcome;
};

MatCond Ask(Adapter& ioAdapter, kvrhost::Annotation* iDatum,
            const std::vector<kvrhost::Annotation*>& iList) {
  // 7 is neither of the two real answers, so a flag that still holds 7 was not written by the
  // adapter.
  KVRBoolean flag = 7;
  KVRITPSList_var list = ListOf(iList);
  const HRESULT hr = ioAdapter.GetMatCondDatum(static_cast<KVRITPS*>(iDatum), list, &flag);
  return {hr, flag, ioAdapter.Outcome()};
}

struct SizeModel : RulesModel {
  // The dimension is tied to a datum only through the TTRS given here; nothing links it to the
  // datum annotation itself.
  kvrhost::Annotation* SizeDimension(kvrhost::TTRS* iTTRS) {
    kvrhost::Annotation* dimension =
        builder.Dimension(set, kvrhost::DimensionKind::Diameter, 6);
    kvrhost::TTRSBuilder::SetTTRS(dimension, {iTTRS});
    return dimension;
  }
  // The list that the label search goes through. A datum made by a test, such as Z, is not in it
  // unless the test passes a list of its own.
  std::vector<kvrhost::Annotation*> Datums() const { return {A, B, C, P, H, D, K, S, E}; }
};

} // namespace

TEST(DRFMaterialCondition, Arguments) {
  SizeModel m;
  Adapter adapter;
  KVRBoolean flag = 7;
  KVRITPSList_var list = ListOf(m.Datums());
  EXPECT_EQ(adapter.GetMatCondDatum(nullptr, list, &flag), E_INVALIDARG);
  EXPECT_EQ(adapter.GetMatCondDatum(static_cast<KVRITPS*>(m.D), nullptr, &flag), E_INVALIDARG);
  EXPECT_EQ(adapter.GetMatCondDatum(static_cast<KVRITPS*>(m.D), list, nullptr), E_INVALIDARG);
  EXPECT_EQ(adapter.SearchDatumSimpleTTRS(KVRUnicodeString("D"), nullptr, &flag), E_INVALIDARG);
  EXPECT_EQ(adapter.SearchDatumSimpleTTRS(KVRUnicodeString("D"), list, nullptr), E_INVALIDARG);
  // Not a datum: the flag is left alone.
  const MatCond text = Ask(adapter, m.builder.Text(m.set, "NOTE"), m.Datums());
  EXPECT_EQ(text.answer, S_OK);
  // S_OK does not mean that the flag was written, so a caller must set it before the call.
  EXPECT_EQ(text.flag, 7);
  EXPECT_EQ(text.outcome, 0);
}

TEST(DRFMaterialCondition, DatumsAndTheirSizeDimensions) {
  struct Case {
    const char* what;
    // Functions instead of ready objects, because each row runs on a model of its own that does
    // not exist yet when the table is built.
    std::function<kvrhost::Annotation*(SizeModel&)> datum;
    std::function<void(SizeModel&)> dimensions;
    KVRBoolean flag;
    int outcome;
  } cases[] = {
      {"a size dimension on the hole", [](SizeModel& m) { return m.D; },
       [](SizeModel& m) { m.SizeDimension(m.DatumTTRS(m.D)); }, 1, 2},
      {"only a dimension visualisation", [](SizeModel& m) { return m.D; },
       [](SizeModel& m) { m.SizeDimension(m.DatumTTRS(m.D))->Visualisation(); }, 0, 1},
      {"only a basic dimension", [](SizeModel& m) { return m.D; },
       [](SizeModel& m) {
         // The basic dimension stands on the datum's own TTRS and still does not count, so a
         // matching TTRS is not enough.
         kvrhost::TTRSBuilder::SetTTRS(m.builder.BasicDimension(m.set, 6), {m.DatumTTRS(m.D)});
       },
       0, 1},
      {"no dimension at all", [](SizeModel& m) { return m.D; }, [](SizeModel&) {}, 0, 1},
      // A plane is no feature of size: nothing is analysed.
      {"a planar datum", [](SizeModel& m) { return m.A; },
       [](SizeModel& m) { m.SizeDimension(m.DatumTTRS(m.A)); }, 0, 0},
      // The label is searched in the list: another datum's label gives nothing.
      {"a label the list does not hold",
       [](SizeModel& m) { return m.builder.Datum(m.set, "Z"); },
       [](SizeModel& m) { m.SizeDimension(m.DatumTTRS(m.D)); }, 0, 0},
      // A size dimension on a TTRS made of the datum's TTRS.
      {"a dimension on a TTRS composed of it", [](SizeModel& m) { return m.D; },
       [](SizeModel& m) {
         // The dimension goes on the TTRS made of both holes, not on the datum's own, so the datum
         // is reached only as a component.
         kvrhost::TTRS* both =
             kvrhost::TTRSBuilder::Combine(m.set, m.DatumTTRS(m.D), m.TTRS({m.hole2}));
         // The accepted combination. The next two rows each change one of these codes, and either
         // change is enough for the dimension to be ignored.
         kvrhost::TTRSBuilder::Codes(both, {.geometryBits = 0x100u, .featureOfSize = 1});
         m.SizeDimension(both);
       },
       1, 2},
      {"a composed TTRS that is no feature of size", [](SizeModel& m) { return m.D; },
       [](SizeModel& m) {
         kvrhost::TTRS* both =
             kvrhost::TTRSBuilder::Combine(m.set, m.DatumTTRS(m.D), m.TTRS({m.hole2}));
         // Only featureOfSize differs from the accepted row. The result is flag 0 and outcome 1,
         // the same as with no dimension.
         kvrhost::TTRSBuilder::Codes(both, {.geometryBits = 0x100u, .featureOfSize = 0});
         m.SizeDimension(both);
       },
       0, 1},
      {"a composed TTRS of other bits", [](SizeModel& m) { return m.D; },
       [](SizeModel& m) {
         kvrhost::TTRS* both =
             kvrhost::TTRSBuilder::Combine(m.set, m.DatumTTRS(m.D), m.TTRS({m.hole2}));
         // featureOfSize is 1 again, so here the refusal comes from the geometry bits alone.
         kvrhost::TTRSBuilder::Codes(both, {.geometryBits = 0x20027u, .featureOfSize = 1});
         m.SizeDimension(both);
       },
       0, 1},
  };
  for (const Case& c : cases) {
    // A new model for each row keeps the dimensions of one row from covering the datum of the
    // next.
    SizeModel m;
    kvrhost::Annotation* datum = c.datum(m);
    c.dimensions(m);
    // The adapter keeps its outcome from one search to the next, so the rows that expect 0 need a
    // fresh one.
    Adapter adapter;
    const MatCond result = Ask(adapter, datum, m.Datums());
    EXPECT_EQ(result.answer, S_OK) << c.what;
    EXPECT_EQ(result.flag, c.flag) << c.what;
    EXPECT_EQ(result.outcome, c.outcome) << c.what;
  }
}

TEST(DRFMaterialCondition, SecondDatumOfTheSameLabelAndKeptOutcome) {
  SizeModel m;
  // No dimension stands on hole2, while the second Q shares the TTRS of D, which gets one below.
  // The search must therefore go on past the first Q to succeed.
  kvrhost::DatumAnnotation* first = m.Datum("Q", m.TTRS({m.hole2}));
  kvrhost::DatumAnnotation* second = m.Datum("Q", m.DatumTTRS(m.D));
  m.SizeDimension(m.DatumTTRS(m.D));
  Adapter adapter;
  KVRBoolean flag = 7;
  EXPECT_EQ(adapter.SearchDatumSimpleTTRS(KVRUnicodeString("Q"), ListOf({first, second}), &flag),
            S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(adapter.Outcome(), 2);
  // Only the first one: not found, and the search says so.
  EXPECT_EQ(adapter.SearchDatumSimpleTTRS(KVRUnicodeString("Q"), ListOf({first}), &flag), E_FAIL);
  // The flag is written although the search fails: it held 1 from the search before.
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(adapter.Outcome(), 1);
  // The outcome stays across a search that analyses nothing.
  EXPECT_EQ(adapter.SearchDatumSimpleTTRS(KVRUnicodeString("Q"), ListOf({m.A}), &flag), E_FAIL);
  // The list holds no Q, so this 1 is left over from the previous search. The outcome says
  // something about a search only if that search analysed a datum.
  EXPECT_EQ(adapter.Outcome(), 1);
}

TEST(DRFMaterialCondition, SimpleSizeFeatureCoveredByTheSetsDimensions) {
  // A datum on a TTRS of two holes, which its codes make a simple size feature: it is covered
  // when each hole's TTRS is a size dimension's, directly or as a component of one.
  struct Case {
    const char* what;
    // The two TTRS passed in are those of hole1 and hole2, from which the datum's pair is made.
    std::function<void(SizeModel&, kvrhost::TTRS*, kvrhost::TTRS*)> dimensions;
    KVRBoolean flag;
  } cases[] = {
      {"each hole dimensioned",
       [](SizeModel& m, kvrhost::TTRS* a, kvrhost::TTRS* b) {
         m.SizeDimension(a);
         m.SizeDimension(b);
       },
       1},
      {"one hole left", [](SizeModel& m, kvrhost::TTRS* a, kvrhost::TTRS*) { m.SizeDimension(a); },
       0},
      {"both through a dimension of the other pair",
       [](SizeModel& m, kvrhost::TTRS* a, kvrhost::TTRS* b) {
         // One dimension is enough here, because its TTRS has both holes as components; their
         // order, opposite to the datum's pair, does not matter.
         m.SizeDimension(kvrhost::TTRSBuilder::Combine(m.set, b, a));
       },
       1},
      {"dimension visualisations only",
       [](SizeModel& m, kvrhost::TTRS* a, kvrhost::TTRS* b) {
         // Both holes have a dimension, but a visualisation does not count, so neither hole is
         // covered.
         m.SizeDimension(a)->Visualisation();
         m.SizeDimension(b)->Visualisation();
       },
       0},
      {"no dimension", [](SizeModel&, kvrhost::TTRS*, kvrhost::TTRS*) {}, 0},
  };
  for (const Case& c : cases) {
    SizeModel m;
    kvrhost::TTRS* a = m.TTRS({m.hole1});
    kvrhost::TTRS* b = m.TTRS({m.hole2});
    kvrhost::TTRS* pair = kvrhost::TTRSBuilder::Combine(m.set, a, b);
    // featureOfSize is 0, so a flag of 1 in the rows above is not owed to that code but to the
    // holes being covered one by one.
    kvrhost::TTRSBuilder::Codes(pair, {.subType = 1, .geometryBits = 0x40u, .featureOfSize = 0});
    kvrhost::DatumAnnotation* datum = m.Datum("W", pair);
    c.dimensions(m, a, b);
    Adapter adapter;
    // The list holds the datum alone. The dimensions are not in it, so the adapter has to find
    // them by itself.
    const MatCond result = Ask(adapter, datum, {datum});
    EXPECT_EQ(result.flag, c.flag) << c.what;
    // The pair is analysed in each row, so the outcome is 2 or 1; a 0 would show that the analysis
    // was never reached.
    EXPECT_EQ(result.outcome, c.flag ? 2 : 1) << c.what;
    // The analysis on its own.
    EXPECT_EQ(adapter.RunFurtherSizeAnalysisInYBNContext(static_cast<KVRITPSDatumSimple*>(datum),
                                                         static_cast<KVRITTRS*>(pair)),
              c.flag)
        << c.what;
  }
  Adapter adapter;
  SizeModel m;
  // A null argument gives 0, the same as a datum that is not covered, so the result alone does not
  // tell the two apart.
  EXPECT_EQ(adapter.RunFurtherSizeAnalysisInYBNContext(nullptr, m.DatumTTRS(m.D)), 0);
  EXPECT_EQ(adapter.RunFurtherSizeAnalysisInYBNContext(static_cast<KVRITPSDatumSimple*>(m.D),
                                                       nullptr),
            0);
}

TEST(DRFMaterialCondition, WhatCountsAsASizeDimension) {
  SizeModel m;
  // This dimension and the next two stand on the same TTRS, so they differ only in the marker and
  // in being a visualisation.
  kvrhost::Annotation* size = m.SizeDimension(m.DatumTTRS(m.D));
  kvrhost::Annotation* firstForm = m.SizeDimension(m.DatumTTRS(m.D));
  firstForm->AddMarker(kDimensionFirstFormIID);
  kvrhost::Annotation* shown = m.SizeDimension(m.DatumTTRS(m.D));
  shown->Visualisation();
  // With the marker present, the 0 expected under form 1 can only come from the visualisation.
  shown->AddMarker(kDimensionFirstFormIID);
  kvrhost::Annotation* basic = m.builder.BasicDimension(m.set, 5);
  kvrhost::Annotation* text = m.builder.Text(m.set, "NOTE");
  struct Case {
    const char* what;
    std::vector<kvrhost::Annotation*> objects;
    // The expected answers for iForm 0 and 1. A plain size dimension gives 1 and 0, and one with
    // the marker gives 1 for both, so form 1 is the stricter question.
    KVRBoolean form0, form1;
  } cases[] = {
      {"a size dimension", {size}, 1, 0},
      {"a dimension of the first form", {firstForm}, 1, 1},
      {"a shown dimension", {shown}, 0, 0},
      {"a basic dimension", {basic}, 0, 0},
      {"no dimension", {text, m.D}, 0, 0},
      {"the first that counts decides", {text, basic, size}, 1, 0},
      {"an empty list", {}, 0, 0},
  };
  Adapter adapter;
  for (const Case& c : cases) {
    KVRListValKVRBaseUnknown_var objects;
    for (kvrhost::Annotation* annotation : c.objects)
      objects.Append(KVRBaseUnknown_var(static_cast<KVRITPS*>(annotation)));
    // The same list is asked twice. In {text, basic, size} the first two entries do not count and
    // are passed over, so form 0 gets its 1 from the third.
    EXPECT_EQ(adapter.AnalyseList(&objects, 0), c.form0) << c.what;
    EXPECT_EQ(adapter.AnalyseList(&objects, 1), c.form1) << c.what;
  }
  // A null list gives 0, as an empty one does.
  EXPECT_EQ(adapter.AnalyseList(nullptr, 0), 0);
}
