// The semantic components of a frame for its exchange, built from the frame feature's
// attributes by the builder of the set's level: compartments, groups and datums keyed by their
// position, with the names of their modifiers.
#include "DRFRulesModel.h"

#include "fixture/FaultPlan.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRTPSDRFHashComp.h"
#include "ttrs/TTRS.h"

#include <gtest/gtest.h>
#include "KVRTestSupport.h"

#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

using namespace drftest;
using kvrhost::AttributeType;

namespace {

// Writes attributes on a frame, asks the services for its table of semantic components and
// compares the records, flattened to text lines, with the expected ones in table order. RunCases
// does this on a new model for each case, after swapping the letters of the case for that model's
// datums. A returned table is freed here record by record, then as a whole, and the pointer is
// nulled, so a second call does nothing.
void DeleteTable(KVRSysSimpleHashTable*& ioTable) {
  if (!ioTable)
    return;
  for (int i = 0; i < ioTable->Size(); ++i)
    delete static_cast<KVRTPSDRFHashComp*>(ioTable->Get(i));
  delete ioTable;
  ioTable = nullptr;
}

// The frame attributes the builders read, as the attribute writer leaves them.
struct Attributes {
  std::vector<int> compRules{}, modifiers{}, collections{}, collectionModifiers{};
  std::vector<kvrhost::DatumAnnotation*> datums{};
  // Left unset, these attributes are not stored at all, which differs from storing an empty list;
  // one legacy case depends on that.
  std::optional<std::vector<double>> boundaryValues{};
  std::optional<std::vector<int>> translation{}, degreesOfFreedom{};
  bool withDatums = true;
};

void Write(kvrhost::ReferenceFrame* iFrame, const Attributes& iAttributes) {
  kvrhost::AttributeStore& store = iFrame->Attributes();
  store.Set("CompRules", AttributeType::IntegerList, iAttributes.compRules);
  store.Set("Modifier", AttributeType::IntegerList, iAttributes.modifiers);
  store.Set("Collections", AttributeType::IntegerList, iAttributes.collections);
  store.Set("CollectionModifiers", AttributeType::IntegerList, iAttributes.collectionModifiers);
  if (iAttributes.withDatums) {
    // A null datum is stored as an empty handler, so the datums behind it keep their positions.
    std::vector<KVRBaseUnknown_var> datums;
    for (kvrhost::DatumAnnotation* datum : iAttributes.datums)
      datums.push_back(datum ? RulesModel::Object(datum) : KVRBaseUnknown_var());
    store.Set("Datums", AttributeType::FeatureList, std::move(datums));
  }
  if (iAttributes.boundaryValues)
    store.Set("BoundaryValue", AttributeType::DoubleList, *iAttributes.boundaryValues);
  if (iAttributes.translation)
    store.Set("DatumTranslation", AttributeType::IntegerList, *iAttributes.translation);
  if (iAttributes.degreesOfFreedom)
    store.Set("DegreesOfFreedom", AttributeType::IntegerList, *iAttributes.degreesOfFreedom);
}

// One record as "key members datum: names = value".
std::vector<std::string> Describe(const KVRSysSimpleHashTable* iTable, RulesModel& iModel) {
  std::vector<std::string> lines;
  const std::vector<kvrhost::DatumAnnotation*> datums = {iModel.A, iModel.B, iModel.C, iModel.P,
                                                         iModel.D, iModel.K, iModel.S, iModel.E};
  for (int i = 0; iTable && i < iTable->Size(); ++i) {
    const auto* record = static_cast<const KVRTPSDRFHashComp*>(iTable->Get(i));
    std::ostringstream line;
    line << record->_Key.ConvertToUTF8();
    if (record->_MemberCount)
      line << " (" << record->_MemberCount << ")";
    for (kvrhost::DatumAnnotation* datum : datums)
      if (record->_Datum && KVRComCmp(record->_Datum, RulesModel::Object(datum)))
        line << " " << datum->Label();
    EXPECT_EQ(record->_ModifierCount, record->_ModifierNames.Size()) << line.str();
    for (int n = 1; n <= record->_ModifierNames.Size(); ++n)
      line << (n == 1 ? ": " : ", ") << record->_ModifierNames[n].ConvertToUTF8();
    // Zero is left out, so a boundary of 0 looks like no value at all.
    if (record->_Value != 0.0)
      line << " = " << record->_Value;
    lines.push_back(line.str());
  }
  return lines;
}

struct Built {
  HRESULT answer;
  std::vector<std::string> records;
};

Built Build(RulesModel& ioModel, kvrhost::ReferenceFrame* iFrame, const char* iMaterial) {
  KVRSysSimpleHashTable* table = nullptr;
  Built built{};
  built.answer = ioModel.services->GetSemanticComponents(RulesModel::Object(iFrame), &table,
                                                         KVRUnicodeString(iMaterial));
  built.records = Describe(table, ioModel);
  DeleteTable(table);
  return built;
}

using Lines = std::vector<std::string>;

// D and K stand on holes, features of size; A, B, C on planes.
struct Case {
  const char* what;
  Attributes attributes;
  const char* material;
  Lines records;
};

// A new model for each case keeps codes and attributes from carrying over. S_OK is expected even
// where an unknown code stops the reading, so only the records tell the difference.
void RunCases(const char* iStandard, int iLevel, const std::vector<Case>& iCases) {
  for (const Case& c : iCases) {
    RulesModel m(iStandard, iLevel);
    // The geometry bits set here choose the shape named with a boundary in the legacy cases:
    // circular_or_cylindrical for D, spherical for K, distance for A.
    kvrhost::TTRSBuilder::Codes(m.DatumTTRS(m.D), {.ttrsClass = 1, .geometryBits = 0x80u});
    kvrhost::TTRSBuilder::Codes(m.DatumTTRS(m.K), {.ttrsClass = 1, .geometryBits = 0x100u});
    kvrhost::TTRSBuilder::Codes(m.DatumTTRS(m.A), {.ttrsClass = 0, .geometryBits = 0x4u});
    Attributes attributes = c.attributes;
    // The datums are named by their labels in the cases.
    std::vector<kvrhost::DatumAnnotation*> datums;
    for (kvrhost::DatumAnnotation* datum : attributes.datums)
      datums.push_back(datum);
    kvrhost::ReferenceFrame* frame = m.builder.Frame(m.set, "A");
    const std::map<uintptr_t, kvrhost::DatumAnnotation*> byLetter = {
        {'A', m.A}, {'B', m.B}, {'C', m.C}, {'P', m.P}, {'D', m.D}, {'K', m.K}, {'S', m.S},
        {'E', m.E}};
    // Must run before Write, because until then the pointers are only letter codes and must not be
    // followed. A letter missing from the map makes at() throw; a null stays null.
    for (kvrhost::DatumAnnotation*& datum : attributes.datums)
      datum = datum ? byLetter.at(reinterpret_cast<uintptr_t>(datum)) : nullptr;
    Write(frame, attributes);
    const Built built = Build(m, frame, c.material);
    EXPECT_EQ(built.answer, S_OK) << c.what;
    EXPECT_EQ(built.records, c.records) << c.what;
  }
}

// The datums of a case by letter; RunCases puts the model's datums in their place.
kvrhost::DatumAnnotation* L(char iLetter) {
  // The cases are built before any model exists, so the letter's code itself serves as the pointer
  // value, 65 for A in ASCII, and as the key in RunCases.
  return reinterpret_cast<kvrhost::DatumAnnotation*>(static_cast<uintptr_t>(iLetter));
}

} // namespace

// CompRules has one entry between two neighbouring datums: 2 keeps the next datum in the same
// compartment, 1 starts another. So {2, 2, 1, 2} over A, B, C, D, K gives A-B-C and D-K, with keys
// 1-1 to 1-3 and 2-1 to 2-2. A compartment of one datum has no second key part.
TEST(DRFSemanticComponents, BelowLevel2MaterialLetters) {
  // The material letters go to compartments by position: in LMM the L falls on plane A and names
  // nothing, yet K still gets the second letter. A leading digit limits the compartments, so 2LM
  // leaves out the third. S adds no name, and an empty text gives no records although the answer
  // is S_OK.
  RunCases("ISO", 1,
           {
               {"three compartments", {.compRules = {1, 1}, .datums = {L('D'), L('K'), L('A')}},
                "LMS", {"1 D: least_material_requirement", "2 K: maximum_material_requirement", "3 A"}},
               {"no letter on a plane", {.compRules = {1, 1}, .datums = {L('A'), L('K'), L('D')}},
                "LMM", {"1 A", "2 K: maximum_material_requirement", "3 D: maximum_material_requirement"}},
               {"only compartment 1", {.compRules = {1, 1}, .datums = {L('D'), L('K'), L('A')}},
                "1M", {"1 D: maximum_material_requirement"}},
               {"compartments 1 and 2", {.compRules = {1, 1}, .datums = {L('D'), L('K'), L('A')}},
                "2LM", {"1 D: least_material_requirement", "2 K: maximum_material_requirement"}},
               {"a letter not given reads S", {.compRules = {1, 1}, .datums = {L('D'), L('K'), L('A')}},
                "2L", {"1 D: least_material_requirement", "2 K"}},
               {"a common datum", {.compRules = {2, 1}, .datums = {L('A'), L('B'), L('E')}}, "SSS",
                {"1 (2)", "1-1 A", "1-2 B", "2 E"}},
               {"two common datums", {.compRules = {2, 2, 1, 2}, .datums = {L('A'), L('B'), L('C'), L('D'), L('K')}},
                "SSS", {"1 (3)", "1-1 A", "1-2 B", "1-3 C", "2 (2)", "2-1 D", "2-2 K"}},
               {"missing datums are left out", {.compRules = {1, 1}, .datums = {L('D')}}, "LMS",
                {"1 D: least_material_requirement"}},
               {"no rule: the first datum", {.compRules = {}, .datums = {L('K')}}, "M",
                {"1 K: maximum_material_requirement"}},
               {"no material text", {.compRules = {1, 1}, .datums = {L('D'), L('K'), L('A')}}, "", {}},
           });
}

// The names come from integer codes here, one for each datum, and not from the material text,
// which is S throughout.
TEST(DRFSemanticComponents, LegacyCodesFlagsAndMasks) {
  // Traced for D: code 2 gives maximum material with a shape, 0.0002 is its value, and the mask 1
  // | 4 = 5 names x and z. Code 1 on A gives no shape, and the 1 in the translation list marks B.
  const Attributes full = {.compRules = {1, 1},
                           .modifiers = {1, 0, 2},
                           .datums = {L('A'), L('B'), L('D')},
                           .boundaryValues = std::vector<double>{0, 0, 0.0002},
                           .translation = std::vector<int>{0, 1, 0},
                           .degreesOfFreedom = std::vector<int>{0, 0, 1 | 4}};
  // Without BoundaryValue, the translation and the mask go unnamed too, although both are still
  // written.
  Attributes noValues = full;
  noValues.boundaryValues.reset();
  Attributes others = full;
  others.modifiers = {3, 5, 6};
  // The datums differ in geometry, so codes 4, 2 and 2 name three shapes. Translation and mask
  // stay tied to positions two and three, not to the datums.
  Attributes shapes = full;
  shapes.datums = {L('K'), L('A'), L('D')};
  shapes.modifiers = {4, 2, 2};
  shapes.boundaryValues = std::vector<double>{0.001, 0.002, 0.003};
  // Code 7 on B ends the reading: the code 1 behind it is ignored, and D gets no modifier, mask or
  // value.
  Attributes unknown = full;
  unknown.modifiers = {1, 7, 1};
  // With no rule entries and no datums, one bare record is still made, and the code 1 isn't named
  // on it.
  Attributes written = {.modifiers = {1}, .boundaryValues = std::vector<double>{0},
                        .translation = std::vector<int>{0, 0, 0},
                        .degreesOfFreedom = std::vector<int>{0, 0, 0}, .withDatums = false};
  RunCases("ASME", 7,
           {
               {"codes, a translation and a mask", full, "S",
                {"1 A: maximum_material_requirement", "2 B: translation",
                 "3 D: maximum_material_requirement, circular_or_cylindrical, "
                 "degree_of_freedom_constraint_x, degree_of_freedom_constraint_z = 0.0002"}},
               {"flags and masks need the three attributes", noValues, "S",
                {"1 A: maximum_material_requirement", "2 B",
                 "3 D: maximum_material_requirement, circular_or_cylindrical"}},
               {"least material and basic", others, "S",
                {"1 A: least_material_requirement", "2 B: basic, translation",
                 "3 D: basic, degree_of_freedom_constraint_x, degree_of_freedom_constraint_z"}},
               {"the shape of a boundary", shapes, "S",
                {"1 K: least_material_requirement, spherical = 0.001",
                 "2 A: maximum_material_requirement, distance, translation = 0.002",
                 "3 D: maximum_material_requirement, circular_or_cylindrical, "
                 "degree_of_freedom_constraint_x, degree_of_freedom_constraint_z = 0.003"}},
               // The records made until the unknown code stay.
               {"an unknown code stops", unknown, "S",
                {"1 A: maximum_material_requirement", "2 B", "3 D"}},
               // What the legacy writer leaves: no "CompRules", no "Datums".
               {"a frame as the legacy writer stores it", written, "S", {"1"}},
           });
}

// Codes 1 and 3 read as in the legacy cases, but codes 2 and 5, valid there, stop the reading
// here. Translation and mask go unnamed although all three attributes are present.
TEST(DRFSemanticComponents, LevelTwoOfAnISOSet) {
  const Attributes codes = {.compRules = {1, 1},
                            .modifiers = {1, 3, 0},
                            .datums = {L('A'), L('B'), L('D')},
                            .boundaryValues = std::vector<double>{0, 0, 0},
                            .translation = std::vector<int>{0, 1, 0},
                            .degreesOfFreedom = std::vector<int>{1, 0, 0}};
  Attributes withValue = codes;
  withValue.modifiers = {1, 2, 0};
  Attributes basic = codes;
  basic.modifiers = {5, 0, 0};
  RunCases("ISO", 2,
           {
               // No flags or masks are named under the ISO flag.
               {"material codes", codes, "S",
                {"1 A: maximum_material_requirement", "2 B: least_material_requirement", "3 D"}},
               {"a boundary code stops", withValue, "S",
                {"1 A: maximum_material_requirement", "2 B", "3 D"}},
               {"a basic code stops", basic, "S", {"1 A", "2 B", "3 D"}},
           });
}

// A datum can have several codes here, so 0 ends its list: {6, 13, 0, 10, 11, 12} gives two to P
// and three to B. In Collections a negative entry opens that many groups and a positive one closes
// groups: {-2, 1, 1} over A, B, E opens two at A, closes the inner at B and the outer at E. The
// inner group takes the first list of CollectionModifiers, so {1, 0, 9, 0} puts 1 on group 1-1 and
// 9 on group 1.
TEST(DRFSemanticComponents, ISOForm) {
  // A group never closed has neither a member count nor a modifier, though its datums are keyed as
  // members. P is projected by 25 and its record holds a thousandth of that, 0.025. Four
  // compartments are accepted, and an empty material text gives no records even though the names
  // come from codes.
  RunCases("ISO", 4,
           {
               {"a common datum, then simple compartments",
                {.compRules = {2, 1, 1}, .modifiers = {0, 0, 0, 1, 0}, .collections = {0, 0, 0, 0},
                 .datums = {L('A'), L('B'), L('E'), L('D')}},
                "S", {"1 (2)", "1-1 A", "1-2 B", "2 E", "3 D: maximum_material_requirement"}},
               {"a collection with a modifier",
                {.compRules = {2}, .modifiers = {0, 0}, .collections = {-1, 1},
                 .collectionModifiers = {9, 0}, .datums = {L('A'), L('B')}},
                "S", {"1 (2): contacting_feature", "1-1 A", "1-2 B"}},
               {"nested collections",
                {.compRules = {2, 2}, .modifiers = {0, 0, 0}, .collections = {-2, 1, 1},
                 .collectionModifiers = {1, 0, 9, 0}, .datums = {L('A'), L('B'), L('E')}},
                "S",
                {"1 (2): contacting_feature", "1-1 (2): maximum_material_requirement", "1-1-1 A",
                 "1-1-2 B", "1-2 E"}},
               {"a projected datum and situation modifiers",
                {.compRules = {1}, .modifiers = {6, 13, 0, 10, 11, 12}, .collections = {0, 0},
                 .datums = {L('P'), L('B')}},
                "S", {"1 P: projected, orientation = 0.025", "2 B: point, line, plane"}},
               {"other codes", {.compRules = {}, .modifiers = {3, 7, 8, -1}, .collections = {0},
                                .datums = {L('C')}},
                "S", {"1 C: least_material_requirement, distance_variable, projected"}},
               // The records made until the unknown code stay.
               {"an unknown code stops",
                {.compRules = {1}, .modifiers = {1, 0, 2, 0}, .collections = {0, 0},
                 .datums = {L('A'), L('B')}},
                "S", {"1 A: maximum_material_requirement", "2 B"}},
               {"a group never closed",
                {.compRules = {2}, .modifiers = {0, 0}, .collections = {-1, 0},
                 .collectionModifiers = {1, 0}, .datums = {L('A'), L('B')}},
                "S", {"1", "1-1 A", "1-2 B"}},
               {"a fourth compartment", {.compRules = {1, 1, 1}, .modifiers = {0, 0, 0, 0},
                                         .collections = {0, 0, 0, 0},
                                         .datums = {L('A'), L('B'), L('C'), L('D')}},
                "S", {"1 A", "2 B", "3 C", "4 D"}},
               {"no material text", {.compRules = {}, .modifiers = {1}, .collections = {0},
                                     .datums = {L('A')}},
                "", {}},
           });
}

TEST(DRFSemanticComponents, TableLifeAndFailures) {
  RulesModel m("ISO", 4);
  kvrhost::ReferenceFrame* frame = m.builder.Frame(m.set, "A");
  Write(frame, {.compRules = {1}, .modifiers = {1, 0}, .collections = {0, 0},
                .datums = {m.A, m.B}});
  KVRSysSimpleHashTable* table = nullptr;
  EXPECT_EQ(m.services->GetSemanticComponents(RulesModel::Object(frame), &table, "S"), S_OK);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Size(), 2);
  // The next call deletes the table and its records (a record left would hold its datum).
  KVRSysSimpleHashTable* first = table;
  // Passing the old table back in is enough to release it; after this call the earlier pointer
  // must not be followed.
  EXPECT_EQ(m.services->GetSemanticComponents(RulesModel::Object(frame), &table, "S"), S_OK);
  EXPECT_EQ(table->Size(), 2);
  (void)first;
  // Records of one key are one entry.
  auto* again = new KVRTPSDRFHashComp(KVRUnicodeString("1"), 0);
  // The answer 0 means that the table didn't take the record, so the test has to delete it itself.
  EXPECT_EQ(table->Insert(again), 0);
  delete again;

  EXPECT_EQ(m.services->GetSemanticComponents(KVRBaseUnknown_var(), &table, "S"), E_FAIL);
  EXPECT_EQ(m.services->GetSemanticComponents(RulesModel::Object(m.DatumTTRS(m.A)), &table, "S"),
            E_FAIL);
  // Failing calls still drop the old records, but they leave the caller an empty table that needs
  // deleting.
  EXPECT_NE(table, nullptr);
  EXPECT_EQ(table->Size(), 0);
  // Without this component the frame that succeeded above fails. The step comes late because no
  // build after it could succeed.
  kvrhost::Session::Current()->RemoveComponent(KVRComponentFamily::QDM, 56);
  EXPECT_EQ(m.services->GetSemanticComponents(RulesModel::Object(frame), &table, "S"), E_FAIL);
  DeleteTable(table);
  // A null table pointer is refused as a bad argument, not as a failed build, although the
  // component is still removed.
  EXPECT_EQ(m.services->GetSemanticComponents(RulesModel::Object(frame), nullptr, "S"),
            E_INVALIDARG);
}
