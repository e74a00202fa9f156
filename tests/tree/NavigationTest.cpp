// The navigation bases: labels, children of annotations, views and sets, and the knowledge
// parameters shown under annotations.
#include "TreeFixture.h"

#include "frame/KVRINavigateObject.h"
#include "tolerancing/KVRITPSSetDisplayMode.h"

#include <memory>

namespace {

using kvrhost::Annotation;
using kvrhost::AnnotationSet;

// Holds copies of the text, so the expectations can be checked after the lists from the navigation
// interface have been deleted.
struct Node {
  std::vector<std::string> labels;
  std::vector<std::string> children;
};

// Takes ownership of both returned lists and deletes them on return. An object without the
// navigation interface gives an empty node, and a null list leaves its part of the node empty.
Node Navigate(IUnknown* iObject) {
  Node node;
  KVRINavigateObject_var navigate(iObject);
  if (!navigate)
    return node;
  std::unique_ptr<KVRListValKVRUnicodeString> labels(navigate->GetIdentificators());
  // These lists count from 1, so the last valid index is Size() itself. The null test is part of
  // the loop condition.
  for (int i = 1; labels && i <= labels->Size(); ++i)
    node.labels.push_back((*labels)[i].ConvertToUTF8());
  std::unique_ptr<KVRListValKVRBaseUnknown_var> children(navigate->GetChildren());
  for (int i = 1; children && i <= children->Size(); ++i)
    node.children.push_back(TreeTest::NameOf((*children)[i]));
  return node;
}

class NavigationTest : public TreeTest {
protected:
  // Tests call this before navigating. The setting is read when children are asked for, not when a
  // parameter is made: the datum test below creates its parameter first and sees it appear only
  // after this call.
  void ShowParameters() {
    Session().Settings().Set("KVRTPSEditor", "ShowParametersUnderAnnotations", "true");
  }
  // The initializer uses the builder inherited from the base fixture, which is constructed before
  // this member.
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
};

// An empty alias is still an alias and gives an empty label. The fallback TPSBase appears only
// once the alias interface itself is withheld.
TEST_F(NavigationTest, LabelIsTheAliasOrTPSBase) {
  Annotation* datum = b.Datum(set, "A");
  EXPECT_EQ(Navigate(static_cast<KVRITPS*>(datum)).labels, std::vector<std::string>{"A"});
  datum->SetAlias(KVRUnicodeString(""));
  EXPECT_EQ(Navigate(static_cast<KVRITPS*>(datum)).labels, std::vector<std::string>{""});
  datum->Withhold(KVRIAlias::ClassIID);
  EXPECT_EQ(Navigate(static_cast<KVRITPS*>(datum)).labels, std::vector<std::string>{"TPSBase"});
  EXPECT_EQ(Navigate(static_cast<KVRIQDMSet*>(set)).labels,
            std::vector<std::string>{"Annotation Set.1"});
}

TEST_F(NavigationTest, DatumTargetsComplementsThenParameters) {
  kvrhost::DatumAnnotation* datum = b.Datum(set, "A");
  b.Target(datum, "A1");
  b.Target(datum, "A2");
  Annotation* complement = b.Datum(set, "A'");
  datum->AddComplementaryFeature(complement);
  // The parameter is made without a value and is still listed once parameters are shown.
  b.Parameter(datum, "TPSVuy", "Datum parameter", std::nullopt);
  EXPECT_EQ(Navigate(static_cast<KVRITPS*>(datum)).children,
            (std::vector<std::string>{"A1", "A2", "A'"}));
  ShowParameters();
  EXPECT_EQ(Navigate(static_cast<KVRITPS*>(datum)).children,
            (std::vector<std::string>{"A1", "A2", "A'", "Datum parameter"}));
  // Without the settings controller nothing is shown.
  Session().RemoveNamed("KVRTPSEditorUIQDMSettingCtrl");
  EXPECT_EQ(Navigate(static_cast<KVRITPS*>(datum)).children.size(), 3u);
}

struct DimensionCase {
  // Becomes the test's name suffix, so it must be unique within the suite and made of letters,
  // digits and underscores.
  const char* what;
  // Empty means that the ValueType attribute is not set at all, which is a different case from
  // setting it to 0.
  std::optional<int> valueType;
  bool symmetric;
  std::vector<std::string> children;
};

class DimensionParameters : public NavigationTest,
                            public ::testing::WithParamInterface<DimensionCase> {};

// The dimension carries every parameter in each case, so the expected children show which ones the
// value type selects and not merely which ones exist.
TEST_P(DimensionParameters, ByValueType) {
  const DimensionCase& c = GetParam();
  ShowParameters();
  Annotation* dimension = b.Dimension(set, kvrhost::DimensionKind::Distance, 20);
  if (c.valueType)
    b.SetInteger(dimension, "ValueType", *c.valueType);
  b.SetInteger(dimension, "SymetricLowerLimit", c.symmetric ? 1 : 0);
  b.Parameter(dimension, "TabulatedValue", "Tabulated", 0.1);
  b.Parameter(dimension, "SimpleLimitValue", "Limit", 0.2);
  b.Parameter(dimension, "UpperLimit", "Upper", 0.3);
  b.Parameter(dimension, "LowerLimit", "Lower", -0.3);
  b.ListedParameter(dimension, "Listed", 1.0);
  EXPECT_EQ(Navigate(static_cast<KVRITPS*>(dimension)).children, c.children);
}

// Type 1 picks the tabulated value, type 2 the simple limit, and type 0 or no type the upper and
// lower limits, with the lower one dropped when symmetric. Type 5 selects none of these, yet
// Listed still appears, since it comes from the parameter list and follows the selected ones.
INSTANTIATE_TEST_SUITE_P(
    SetParameter, DimensionParameters,
    ::testing::Values(
        DimensionCase{"tabulated", 1, false, {"Tabulated", "Listed"}},
        DimensionCase{"simple", 2, false, {"Limit", "Listed"}},
        DimensionCase{"limits", 0, false, {"Upper", "Lower", "Listed"}},
        DimensionCase{"symmetric", 0, true, {"Upper", "Listed"}},
        DimensionCase{"unvalued", std::nullopt, false, {"Upper", "Lower", "Listed"}},
        DimensionCase{"other", 5, false, {"Listed"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(NavigationTest, DimensionWithoutValueTypeAndFailingParameterList) {
  ShowParameters();
  Annotation* coordinate = b.OtherAnnotation(set, "KVRTPSCoordDim", "coordinate");
  coordinate->EnableParameterList();
  b.Parameter(coordinate, "UpperLimit", "Upper", 0.3);
  b.Parameter(coordinate, "LowerLimit", "Lower", -0.3);
  b.ListedParameter(coordinate, "Listed", 1.0);
  EXPECT_EQ(Navigate(static_cast<KVRITPS*>(coordinate)).children,
            (std::vector<std::string>{"Upper", "Lower", "Listed"}));
  // A failing parameter list costs only its own entries: Upper and Lower are found by name and
  // stay.
  Session().Faults().Fail(kvrhost::FaultPoint::ParameterList);
  EXPECT_EQ(Navigate(static_cast<KVRITPS*>(coordinate)).children,
            (std::vector<std::string>{"Upper", "Lower"}));
}

struct ToleranceCase {
  const char* what;
  int tolValueType;
  kvrhost::ToleranceAnnotation::UnitBasisInterface unitBasis;
  // Not a plain bool, because the cases also pass 2. With 2 the second length is left out although
  // it differs from the first, so only the value 1 counts as yes.
  KVRBoolean hasSecond;
  // Value of the second unit length, to be compared with the first, which the test fixes at 0.1.
  double second;
  std::vector<std::string> children;
};

class ToleranceParameters : public NavigationTest,
                            public ::testing::WithParamInterface<ToleranceCase> {};

// As with dimensions, every parameter is present each time. The case varies the tolerance value
// type, the unit basis answer and the second length, while the restrictive, shift and secondary
// values stay the same and appear in every expected list.
TEST_P(ToleranceParameters, ValuesUnitBasisAndSecondary) {
  const ToleranceCase& c = GetParam();
  ShowParameters();
  kvrhost::ToleranceAnnotation* tolerance =
      b.Tolerance(set, kvrhost::Characteristic::SurfaceProfile, 0.1);
  b.SetInteger(tolerance, "TolValueType", c.tolValueType);
  b.Parameter(tolerance, "TolNumValue", "Value", 0.0001);
  b.Parameter(tolerance, "TolTabValue", "Table", 0.0002);
  // The restrictive value has its own type attribute. Type 1 selects its table parameter, just as
  // TolValueType 1 selects the table value above.
  b.SetInteger(tolerance, "RestrictiveValue", 1);
  b.SetInteger(tolerance, "ResValueType", 1);
  b.Parameter(tolerance, "ResTabValue", "Restrictive", 0.0003);
  b.SetInteger(tolerance, "UnitBasis", 1);
  b.Parameter(tolerance, "UnitBasisLength1", "Length 1", 0.1);
  b.Parameter(tolerance, "UnitBasisLength2", "Length 2", c.second);
  // Decides which unit basis interface answers and what it says about a second length. Length 1 is
  // listed even when neither interface answers.
  tolerance->SetUnitBasisAnswer(c.unitBasis, c.hasSecond);
  tolerance->MarkShiftedProfile();
  b.Parameter(tolerance, "ProfNumValue", "Shift", 0.0004);
  tolerance->MarkSecondary();
  b.SetInteger(tolerance, "RefTolValueType", 0);
  b.Parameter(tolerance, "RefTolNumValue", "Secondary", 0.0005);
  EXPECT_EQ(Navigate(static_cast<KVRITPS*>(tolerance)).children, c.children);
}

using UB = kvrhost::ToleranceAnnotation::UnitBasisInterface;
INSTANTIATE_TEST_SUITE_P(
    SetParameter, ToleranceParameters,
    ::testing::Values(
        ToleranceCase{"two_lengths", 0, UB::First, 1, 0.2,
                      {"Value", "Restrictive", "Length 1", "Length 2", "Shift", "Secondary"}},
        ToleranceCase{"equal_lengths", 0, UB::First, 1, 0.1,
                      {"Value", "Restrictive", "Length 1", "Shift", "Secondary"}},
        ToleranceCase{"second_interface", 1, UB::Second, 1, 0.2,
                      {"Table", "Restrictive", "Length 1", "Length 2", "Shift", "Secondary"}},
        ToleranceCase{"no_second_length", 0, UB::First, 2, 0.2,
                      {"Value", "Restrictive", "Length 1", "Shift", "Secondary"}},
        ToleranceCase{"no_interface", 0, UB::None, 1, 0.2,
                      {"Value", "Restrictive", "Length 1", "Shift", "Secondary"}},
        ToleranceCase{"value_type_2", 2, UB::First, 0, 0.2,
                      {"Restrictive", "Length 1", "Shift", "Secondary"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(NavigationTest, SetChildrenOnlyIn3DModeAndViewsListTheirSubNodes) {
  Annotation* datum = b.Datum(set, "A");
  b.Tolerance(set, kvrhost::Characteristic::Flatness, 0.05);
  kvrhost::View* view = b.View(set, "View.1", {datum});
  // The groups do not follow creation order: the view was made last and its group comes first.
  EXPECT_EQ(Navigate(static_cast<KVRIQDMSet*>(set)).children,
            (std::vector<std::string>{"Annotation Views", "Datum Features",
                                      "Geometrical Tolerances"}));
  KVRITPSSetDisplayMode_var mode(static_cast<KVRIQDMSet*>(set));
  // Mode 0 empties the set's children, although its annotations and view still exist.
  mode->Set3DVisuMode(0);
  EXPECT_TRUE(Navigate(static_cast<KVRIQDMSet*>(set)).children.empty());
  Session().Settings().Set("KVRTPSEditor", "ShowAnnotationKindsInViews", "true");
  // The view holds only the datum, so the tolerance of the same set adds no group here. The view
  // still lists its groups while the set's own 3D mode is off.
  EXPECT_EQ(Navigate(static_cast<KVRITPS*>(view)).children,
            std::vector<std::string>{"Datum Features"});
  // An extraction view lists its attached object and its views, never sub-nodes.
  kvrhost::View* extraction = b.ExtractionView(set, "Extraction", {view}, datum);
  // The attached datum comes before the views, and the setting for annotation kinds is still on at
  // this point.
  EXPECT_EQ(Navigate(static_cast<KVRITPS*>(extraction)).children,
            (std::vector<std::string>{"A", "View.1"}));
}

} // namespace
