// Standard and level of annotation sets, the standards they refer to and the boolean
// standard queries.
#include "ServicesFixture.h"

#include "drafting/DraftingContainer.h"
#include "drafting/KVRAnnStandardServices.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/KVRITPSSet.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using kvrhost::NoLevel;

// The three outputs of GetStandardandSetInfo as one value, so a case is compared in a single
// expectation and a failure shows all of them together. The first two are flags of 0 or 1, the
// third is a number.
struct Info {
  int version, iso, level;
  // Compares member by member; EXPECT_EQ on two Info values needs it.
  bool operator==(const Info&) const = default;
};

// GoogleTest finds this operator through the namespace of Info when an expectation fails. Without
// it the failure message would show only the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Info& i) {
  return os << "(" << i.version << ", " << i.iso << ", " << i.level << ")";
}

// Asks through a services object of its own and also expects the call to succeed, so each test
// that uses it checks S_OK as well, even for a null object or with a component removed.
Info InfoOf(IUnknown* iObject) {
  // The start values 9 and -9 appear in no expected result, so an output that the query leaves
  // unwritten shows up as a mismatch.
  KVRBoolean version = 9, iso = 9;
  int level = -9;
  KVRIQDMServices_var services;
  KVRQDMInstantiateComponent(56, services.Out());
  // EXPECT and not ASSERT, since the fatal form returns without a value and cannot be used in a
  // function that returns one.
  EXPECT_EQ(services->GetStandardandSetInfo(iObject, version, iso, level), S_OK);
  return {version, iso, level};
}

// One row: what the set is built with, and the answer expected both from an annotation in it and
// from the set itself.
struct SetCase {
  const char* standard;
  int level;
  bool olderThanModel; // the set's TTRS version predates sets recording their version
  Info expected;
};

// The parameter interface stands beside ServicesTest instead of being built into it, because the
// TEST_F tests of this file use the same fixture without a parameter.
class StandardOfSet : public ServicesTest, public ::testing::WithParamInterface<SetCase> {};

// Runs each row twice over the same set, once starting at a datum that has to lead to its set and
// once at the set. Both ways must give the same record.
TEST_P(StandardOfSet, FromAnAnnotationAndFromTheSet) {
  const SetCase& c = GetParam();
  kvrhost::PartRef part = b.Part("Bracket");
  kvrhost::AnnotationSet* set = b.AnnotationSet(part, c.standard, c.level);
  // The record has to be in place before the first query. It matters only when the set has no
  // level: ISO without one goes from {1, 1, 0} to {0, 1, 0}, while ISO at level 3 keeps a version
  // flag of 1.
  if (c.olderThanModel)
    set->GetTTRSSet()->SetVersionRecord({5, 19, 0, 11});
  kvrhost::Annotation* datum = b.Datum(set, "A");
  EXPECT_EQ(InfoOf(static_cast<KVRITPS*>(datum)), c.expected);
  EXPECT_EQ(InfoOf(static_cast<KVRIQDMSet*>(set)), c.expected);
}

// A level given to the set comes back unchanged and brings a version flag of 1; a missing one
// comes back as 0. The ISO flag is 1 for the names ISO and JIS, and 0 for ASME, ANSI and ISO_3D.
INSTANTIATE_TEST_SUITE_P(
    Sets, StandardOfSet,
    ::testing::Values(SetCase{"JIS", 5, false, {1, 1, 5}}, SetCase{"ASME", 7, false, {1, 0, 7}},
                      SetCase{"ISO", 3, true, {1, 1, 3}},
                      // Without "StandardVersion" the versioning query decides the flag.
                      SetCase{"ISO", NoLevel, false, {1, 1, 0}},
                      SetCase{"ISO", NoLevel, true, {0, 1, 0}},
                      SetCase{"ANSI", NoLevel, true, {0, 0, 0}},
                      // With a set only its own name counts, never a parent standard.
                      SetCase{"ISO_3D", 4, false, {1, 0, 4}}));

// The query still succeeds here. Only the version flag is lost, while the ISO flag still follows
// the set's name.
TEST_F(ServicesTest, VersioningServicesMissingLeaveTheVersionFlagAtZero) {
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO");
  // Injected after the set is built, so the failure meets the query and not the construction of
  // the model.
  Session().Faults().Fail(kvrhost::FaultPoint::TTRSServices);
  EXPECT_EQ(InfoOf(static_cast<KVRIQDMSet*>(set)), (Info{0, 1, 0}));
}

// One row for the answer when no set is found: the inputs are then a setting and an environment
// variable instead of a set.
struct DefaultCase {
  const char* defaultStandard; // nullptr: the setting is not written
  bool levelVariable;          // QDM_ISO1101_2012_NOT set
  Info expected;
};

class StandardWithoutSet : public ServicesTest,
                           public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(StandardWithoutSet, DefaultStandardAndLevel) {
  const DefaultCase& c = GetParam();
  // A part exists but has no annotation set, so the query for a null object has to fall back on
  // the defaults.
  b.Part("Empty part");
  if (c.defaultStandard)
    Session().Settings().Set("KVRTPSEditor", "TPS_DEFAULT_STANDARD_SETTING", c.defaultStandard);
  // Both branches touch the variable, so the outcome does not depend on what the environment held
  // before. Only its presence counts: the level is 0 with it and 4 without it.
  if (c.levelVariable)
    Session().Env().Set("QDM_ISO1101_2012_NOT", "");
  else
    Session().Env().Unset("QDM_ISO1101_2012_NOT");
  EXPECT_EQ(InfoOf(nullptr), c.expected);
}

// Here the parent standard decides the ISO flag, unlike in the rows for sets: JIS_3D leads to JIS
// and gives 1, ASME_3D leads to ASME and gives 0. A name without a known parent leaves the flag at
// 0. The version flag is 0 in each row.
INSTANTIATE_TEST_SUITE_P(
    Defaults, StandardWithoutSet,
    ::testing::Values(DefaultCase{nullptr, false, {0, 1, 4}}, // "ISO_3D", whose parent is ISO
                      DefaultCase{nullptr, true, {0, 1, 0}},  // any value, even empty
                      DefaultCase{"JIS", false, {0, 1, 4}}, DefaultCase{"JIS_3D", false, {0, 1, 4}},
                      DefaultCase{"ASME", false, {0, 0, 4}},
                      DefaultCase{"ASME_3D", true, {0, 0, 0}},
                      DefaultCase{"NO_SUCH_STANDARD", false, {0, 0, 4}}));

// Compare the row with an unwritten setting, which gives {0, 1, 4}: without the controller not
// even the default ISO_3D is reached, but the level is still worked out.
TEST_F(ServicesTest, WithoutSettingsControllerTheISOFlagStaysZero) {
  Session().RemoveNamed("KVRTPSEditorUIQDMInfraSettingCtrl");
  Session().Env().Unset("QDM_ISO1101_2012_NOT");
  EXPECT_EQ(InfoOf(nullptr), (Info{0, 0, 4}));
}

TEST_F(ServicesTest, MissingAnnotationModelManagerMeansNoSetForNonAnnotations) {
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ASME", 7);
  kvrhost::Annotation* datum = b.Datum(set, "A");
  // Removed only after the set and its datum exist, so the queries below are what has to cope
  // without it.
  Session().RemoveComponent(KVRComponentFamily::QDM, 23);
  Session().Env().Unset("QDM_ISO1101_2012_NOT");
  // The ASME set at level 7 is not recognised, so the answer is that of the defaults, {0, 1, 4},
  // and not {1, 0, 7}.
  EXPECT_EQ(InfoOf(static_cast<KVRIQDMSet*>(set)), (Info{0, 1, 4}));
  // An annotation still reaches its own set.
  EXPECT_EQ(InfoOf(static_cast<KVRITPS*>(datum)), (Info{1, 0, 7}));
  // This query depends on the same component: it answers no although the set is an ASME one.
  EXPECT_FALSE(QDMServices()->IsAsmeOrAnsiStandard(set));
}

TEST_F(ServicesTest, ObjectOutsideAnySetTakesTheCurrentProductsSet) {
  kvrhost::PartRef part = b.Part("Bracket");
  b.AnnotationSet(part, "JIS", 6);
  // Built second, yet the first part stays the current one; both expectations below rest on that.
  kvrhost::PartRef other = b.Part("Other");
  // The other part has no set and is not current: its product has none, so no set is found.
  EXPECT_EQ(InfoOf(static_cast<KVRISpecObject*>(other.part)).version, 0);
  // A feature of the current part finds that part's set.
  EXPECT_EQ(InfoOf(static_cast<KVRISpecObject*>(part.part)), (Info{1, 1, 6}));
}

// The standards of one generation and family, as the catalog names them: code and year of
// each, and the titles of the first and the last.
struct Generation {
  // Kept in the order in which the query must list them, since the test compares position by
  // position.
  std::vector<std::pair<const char*, const char*>> codesAndYears;
  // Only the titles at both ends are compared as text; those in between are only checked to be
  // present.
  const char* firstTitle;
  const char* lastTitle;
};

const Generation kV1Asme = {
    {{"ASME Y14.5", "1994"},
     {"ASME Y14.41", "2003"},
     {"ASME Y14.36", "1996"},
     {"AWS A2.4", "2007"}},
    "Dimensioning and Tolerancing",
    "Standard Symbols for Welding, Brazing, and Nondestructive Examination"};
// Sixteen standards, so the query has to add 48 texts.
const Generation kV1Iso = {
    {{"ISO 1101", "1983"},
     {"ISO 5459", "1981"},
     {"ISO 2692", "1988"},
     {"ISO 1660", "1987"},
     {"ISO 5458", "1998"},
     {"ISO 8015", "1985"},
     {"ISO 129-1", "2004"},
     {"ISO 10579", "1993"},
     {"ISO 1302", "2002"},
     {"ISO 2768-1", "1989"},
     {"ISO 2768-2", "1989"},
     {"ISO 16792", "2006"},
     {"ISO 13715", "2000"},
     {"ISO 10578", "1985"},
     {"ISO 2553", "1992"},
     {"ISO 7083", "1983"}},
    "Geometrical product specifications (GPS) - Geometrical tolerancing - Tolerances of form, "
    "orientation, location and run-out",
    "Technical drawings - Symbols for geometrical tolerancing - Proportions and dimensions"};
// Also expected for ANSI at level 3 and ASME at level 4, as there is no ASME table for a third or
// fourth generation. It differs from the first only in the years of Y14.5 and Y14.41.
const Generation kV2Asme = {
    {{"ASME Y14.5", "2009"},
     {"ASME Y14.41", "2012"},
     {"ASME Y14.36", "1996"},
     {"AWS A2.4", "2007"}},
    "Dimensioning and Tolerancing",
    "Standard Symbols for Welding, Brazing, and Nondestructive Examination"};
// ISO 10578 and ISO 7083 of the first generation are gone, so the list now ends with ISO 2553 and
// the last title changes with it.
const Generation kV2Iso = {
    {{"ISO 1101", "2004"},
     {"ISO 5459", "1981"},
     {"ISO 2692", "2006"},
     {"ISO 1660", "1987"},
     {"ISO 5458", "1998"},
     {"ISO 8015", "1985"},
     {"ISO 129-1", "2004"},
     {"ISO 10579", "1993"},
     {"ISO 1302", "2002"},
     {"ISO 2768-1", "1989"},
     {"ISO 2768-2", "1989"},
     {"ISO 16792", "2006"},
     {"ISO 13715", "2000"},
     {"ISO 2553", "1992"}},
    "Geometrical product specifications (GPS) - Geometrical tolerancing - Tolerances of form, "
    "orientation, location and run-out",
    "Welding and allied processes - Symbolic representation on drawings - Welded joints"};
// Adds two parts of ISO 14405 and drops ISO 2553, which makes ISO 13715 the last entry.
const Generation kV3Iso = {
    {{"ISO 1101", "2012"},
     {"ISO 5459", "2011"},
     {"ISO 2692", "2014"},
     {"ISO 1660", "1987"},
     {"ISO 5458", "1998"},
     {"ISO 8015", "2011"},
     {"ISO 14405-1", "2010"},
     {"ISO 14405-2", "2011"},
     {"ISO 129-1", "2004"},
     {"ISO 10579", "2010"},
     {"ISO 1302", "2002"},
     {"ISO 2768-1", "1989"},
     {"ISO 2768-2", "1989"},
     {"ISO 16792", "2015"},
     {"ISO 13715", "2000"}},
    "Geometrical product specifications (GPS) - Geometrical tolerancing - Tolerances of form, "
    "orientation, location and run-out",
    "Technical product documentation - Edges of undefined shape - Indication and dimensioning"};
// Adds ISO 14405-3 and drops both parts of ISO 2768, which leaves 14 entries instead of 15.
const Generation kV4Iso = {
    {{"ISO 1101", "2012"},
     {"ISO 5459", "2011"},
     {"ISO 2692", "2014"},
     {"ISO 1660", "1987"},
     {"ISO 5458", "1998"},
     {"ISO 8015", "2011"},
     {"ISO 14405-1", "2010"},
     {"ISO 14405-2", "2011"},
     {"ISO 14405-3", "2016"},
     {"ISO 129-1", "2004"},
     {"ISO 10579", "2010"},
     {"ISO 1302", "2002"},
     {"ISO 16792", "2015"},
     {"ISO 13715", "2000"}},
    "Geometrical product specifications (GPS) - Geometrical tolerancing - Tolerances of form, "
    "orientation, location and run-out",
    "Technical product documentation - Edges of undefined shape - Indication and dimensioning"};
// Differs from the second generation only in the year of Y14.41, 2019 instead of 2012.
const Generation kV5Asme = {
    {{"ASME Y14.5", "2009"},
     {"ASME Y14.41", "2019"},
     {"ASME Y14.36", "1996"},
     {"AWS A2.4", "2007"}},
    "Dimensioning and Tolerancing",
    "Standard Symbols for Welding, Brazing, and Nondestructive Examination"};
// ISO 21920-1 stands where ISO 1302 stood and ISO 22081 is new. JIS sets are expected to get this
// list too.
const Generation kV5Iso = {
    {{"ISO 1101", "2017"},
     {"ISO 5459", "2011"},
     {"ISO 2692", "2014"},
     {"ISO 1660", "2017"},
     {"ISO 5458", "2018"},
     {"ISO 8015", "2011"},
     {"ISO 14405-1", "2016"},
     {"ISO 14405-2", "2018"},
     {"ISO 14405-3", "2016"},
     {"ISO 129-1", "2018"},
     {"ISO 10579", "2010"},
     {"ISO 21920-1", "2021"},
     {"ISO 22081", "2021"},
     {"ISO 16792", "2021"},
     {"ISO 13715", "2019"}},
    "Geometrical product specifications (GPS) - Geometrical tolerancing - Tolerances of form, "
    "orientation, location and run-out",
    "Technical product documentation - Edges of undefined shape - Indication and dimensioning"};
// Expected for ASME at level 7 and also at 9, so a level above the last known generation keeps the
// latest list.
const Generation kV7Asme = {
    {{"ASME Y14.5", "2018"},
     {"ASME Y14.41", "2019"},
     {"ASME Y14.36", "2018"},
     {"AWS A2.4", "2020"}},
    "Dimensioning and Tolerancing",
    "Standard Symbols for Welding, Brazing, and Nondestructive Examination"};

// Points to one of the tables above, so that several rows can share a table. The tables have
// static storage and outlive the tests.
struct ReferencedCase {
  const char* standard;
  int level;
  const Generation* expected;
};

class ReferencedStandards : public ServicesTest,
                            public ::testing::WithParamInterface<ReferencedCase> {};

// The list counts from 1 and the caller's entry takes place 1, so standard i fills places 3i - 1,
// 3i and 3i + 1 with code, year and title. The first one is at 2, 3 and 4; with four standards the
// last title is at 13, which is also the size.
TEST_P(ReferencedStandards, CodeYearAndTitleOfEachStandardAfterTheListsEntries) {
  const ReferencedCase& c = GetParam();
  const Generation& expected = *c.expected;
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), c.standard, c.level);
  KVRListValKVRUnicodeString texts;
  // An entry of the caller shows that the query appends to the list and does not replace it.
  texts.Append("kept");
  ASSERT_EQ(QDMServices()->GetListOfReferencedStandards(set, texts), S_OK);
  const int count = static_cast<int>(expected.codesAndYears.size());
  // Fatal on a mismatch, because the loop below indexes the list by this count.
  ASSERT_EQ(texts.Size(), 1 + 3 * count);
  EXPECT_EQ(texts[1], KVRUnicodeString("kept"));
  for (int i = 1; i <= count; ++i) {
    // The table counts from 0 and the list from 1, hence the shift by one.
    const auto& [code, year] = expected.codesAndYears[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(texts[3 * i - 1], KVRUnicodeString(code)) << i;
    EXPECT_EQ(texts[3 * i], KVRUnicodeString(year)) << i;
    EXPECT_FALSE(texts[3 * i + 1].IsNull()) << "no title for " << code;
  }
  EXPECT_EQ(texts[4], KVRUnicodeString(expected.firstTitle));
  EXPECT_EQ(texts[3 * count + 1], KVRUnicodeString(expected.lastTitle));
}

// A level without a table of its own falls back to an earlier generation, as ASME at 4 does to the
// second. A set without a level is treated like level 0 and takes the first.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReferencedStandards,
    ::testing::Values(ReferencedCase{"ASME", 7, &kV7Asme}, ReferencedCase{"ASME", 9, &kV7Asme},
                      // ISO at level 7 takes the fifth generation, never the seventh.
                      ReferencedCase{"ISO", 7, &kV5Iso}, ReferencedCase{"JIS", 5, &kV5Iso},
                      ReferencedCase{"ASME", 5, &kV5Asme}, ReferencedCase{"ISO", 4, &kV4Iso},
                      ReferencedCase{"ASME", 4, &kV2Asme}, ReferencedCase{"ISO", 3, &kV3Iso},
                      ReferencedCase{"ANSI", 3, &kV2Asme}, ReferencedCase{"ISO", 2, &kV2Iso},
                      ReferencedCase{"ASME", 2, &kV2Asme}, ReferencedCase{"ISO", 1, &kV1Iso},
                      ReferencedCase{"ISO", NoLevel, &kV1Iso},
                      ReferencedCase{"ASME", 0, &kV1Asme}));

// The drafting standard of a set is the current standard of the set's drafting container,
// looked up by name: a container that is no standard manager, or a current name that it does
// not carry, gives no standard, and the symbol queries answer as without one.
TEST_F(ServicesTest, DraftingStandardIsTheContainersCurrentOneOrNone) {
  KVRIQDMServices_var services = QDMServices();
  // The symbols for notes (the list starts with one name of the caller, which a standard's
  // symbols replace) and the answer of the image query.
  struct Lookup {
    // A count of -1 means that the query failed, which keeps that apart from an empty list with a
    // count of 0.
    int names = -1;
    int symbols = -1;
    // Neither of the answers expected below, so a result that was not stored would be noticed.
    HRESULT image = S_FALSE;
  };
  // Runs both symbol queries on a set and returns only counts and the image result, so the four
  // situations below can be compared in the same way.
  const auto lookUp = [&](kvrhost::AnnotationSet* iSet) {
    KVRListValKVRUnicodeString names, characters;
    names.Append("kept");
    Lookup found;
    if (services->GetListOfEngSymbolsForNotes(iSet, names, characters) == S_OK) {
      found.names = names.Size();
      found.symbols = characters.Size();
    }
    // Starts as null so that the delete[] below does nothing when no image is returned. The caller
    // owns the buffer on success.
    unsigned char* bytes = nullptr;
    unsigned int size = 0;
    KVRBoolean normal = 1;
    KVRUnicodeString symbol("Diameter");
    found.image = services->GetEngSymbolImage(iSet, symbol, bytes, size, normal);
    delete[] bytes;
    return found;
  };
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("A"), "ISO", 4);
  kvrhost::DraftingContainer* drafting = set->GetDraftingContainerObject();
  ASSERT_NE(drafting, nullptr);
  Lookup iso = lookUp(set);
  // As many names as symbols: had the caller's entry stayed in the list, there would be 12 names
  // for 11 symbols.
  EXPECT_EQ(iso.names, 11);
  EXPECT_EQ(iso.symbols, 11);
  EXPECT_EQ(iso.image, S_OK);
  drafting->SetCurrentStandard("ASME"); // the set's own standard name does not count
  Lookup asme = lookUp(set);
  EXPECT_EQ(asme.names, 10);
  EXPECT_EQ(asme.symbols, 10);
  EXPECT_EQ(asme.image, S_OK);
  drafting->SetCurrentStandard("UNKNOWN");
  Lookup unknown = lookUp(set);
  // The one name left is the caller's own. The list query still succeeds without a standard,
  // otherwise the count would be -1; only the image query fails.
  EXPECT_EQ(unknown.names, 1);
  EXPECT_EQ(unknown.symbols, 0);
  EXPECT_EQ(unknown.image, E_FAIL);

  kvrhost::AnnotationSet* noManager = b.AnnotationSet(b.Part("B"), "ISO", 4);
  // The container refuses this interface from here on, which makes it one that is no standard
  // manager. A new set is used, so the change of current standard above plays no part.
  noManager->GetDraftingContainerObject()->Withhold(KVRIDftStandardManager::ClassIID);
  Lookup none = lookUp(noManager);
  EXPECT_EQ(none.names, 1);
  EXPECT_EQ(none.symbols, 0);
  EXPECT_EQ(none.image, E_FAIL);
}

// The parent standard that decides the ISO flag without a set: a root standard is its own
// parent; a name the drafting standards do not know leaves the caller's text as it was.
TEST(DraftingStandardServices, ParentOfEachStandardAndNoneForAnUnknownName) {
  // Rows that fail expect "kept", the text put in before the call. The lower-case iso_3d among
  // them shows that names are matched with regard to case.
  const struct {
    const char* standard;
    HRESULT result;
    const char* parent;
  } cases[] = {
      {"ISO", S_OK, "ISO"},       {"ISO_3D", S_OK, "ISO"},
      {"JIS", S_OK, "JIS"},       {"JIS_3D", S_OK, "JIS"},
      {"ASME", S_OK, "ASME"},     {"ASME_3D", S_OK, "ASME"},
      {"ANSI", S_OK, "ANSI"},     {"NO_SUCH_STANDARD", E_FAIL, "kept"},
      {"iso_3d", E_FAIL, "kept"}, {"", E_FAIL, "kept"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standard);
    // Made anew for each row, so a parent found for an earlier row cannot satisfy a later one.
    KVRUnicodeString parent("kept");
    EXPECT_EQ(KVRAnnStandardServices(KVRUnicodeString(c.standard)).GetParentStandardName(parent),
              c.result);
    EXPECT_EQ(parent, KVRUnicodeString(c.parent));
  }
}

// A null set is refused as an invalid argument, and nothing is added to the list.
TEST_F(ServicesTest, ReferencedStandardsOfNoSet) {
  KVRListValKVRUnicodeString texts;
  EXPECT_EQ(QDMServices()->GetListOfReferencedStandards(nullptr, texts), E_INVALIDARG);
  EXPECT_EQ(texts.Size(), 0);
}

// With the second argument at 0 an ISO set of level 7 is refused and an ASME one accepted; at 1
// the ISO set passes as well. The argument does not lift the level condition: ASME at level 5 is
// refused even with 1.
TEST_F(ServicesTest, AsmeY145Of2018) {
  kvrhost::AnnotationSet* iso7 = b.AnnotationSet(b.Part("A"), "ISO", 7);
  kvrhost::AnnotationSet* asme7 = b.AnnotationSet(b.Part("B"), "ASME", 7);
  kvrhost::AnnotationSet* asme5 = b.AnnotationSet(b.Part("C"), "ASME", 5);
  KVRIQDMServices_var services = QDMServices();
  EXPECT_FALSE(services->Is_ASME_145_2018_Supported(static_cast<KVRIQDMSet*>(iso7), 0));
  EXPECT_TRUE(services->Is_ASME_145_2018_Supported(static_cast<KVRIQDMSet*>(iso7), 1));
  EXPECT_TRUE(services->Is_ASME_145_2018_Supported(static_cast<KVRIQDMSet*>(asme7), 0));
  EXPECT_FALSE(services->Is_ASME_145_2018_Supported(static_cast<KVRIQDMSet*>(asme5), 1));
  EXPECT_FALSE(services->Is_ASME_145_2018_Supported(nullptr, 1));
}

// Each set gets a part of its own, so each answer comes from that part's standard.
TEST_F(ServicesTest, AsmeOrAnsiThroughThePartsProduct) {
  KVRIQDMServices_var services = QDMServices();
  EXPECT_TRUE(services->IsAsmeOrAnsiStandard(b.AnnotationSet(b.Part("A"), "ASME")));
  EXPECT_TRUE(services->IsAsmeOrAnsiStandard(b.AnnotationSet(b.Part("B"), "ANSI")));
  EXPECT_FALSE(services->IsAsmeOrAnsiStandard(b.AnnotationSet(b.Part("C"), "ISO")));
  EXPECT_FALSE(services->IsAsmeOrAnsiStandard(nullptr));
  // A set of a product document has no part feature behind its container.
  EXPECT_FALSE(services->IsAsmeOrAnsiStandard(b.AnnotationSet(b.Product("Assembly"), "ASME")));
}

// Three things must hold together: a sufficient level, where 6 passes and 5 does not, a recent
// enough version record, and working TTRS services.
TEST_F(ServicesTest, Iso14405Of2016) {
  KVRIQDMServices_var services = QDMServices();
  kvrhost::AnnotationSet* current = b.AnnotationSet(b.Part("A"), "ISO", 6);
  kvrhost::AnnotationSet* early = b.AnnotationSet(b.Part("B"), "ISO", 5);
  kvrhost::AnnotationSet* oldNaming = b.AnnotationSet(b.Part("C"), "ISO", 6);
  // Same standard and level as the set that passes, so this record alone turns the answer to no.
  oldNaming->GetTTRSSet()->SetVersionRecord({6, 210, 0, 14});
  EXPECT_TRUE(services->Is_ISO_14405_2016_Supported(current));
  EXPECT_FALSE(services->Is_ISO_14405_2016_Supported(early));
  EXPECT_FALSE(services->Is_ISO_14405_2016_Supported(oldNaming));
  EXPECT_FALSE(services->Is_ISO_14405_2016_Supported(nullptr));
  // Comes last because the same set has already answered yes: the change to no is then due to the
  // fault, and no other check runs under it.
  Session().Faults().Fail(kvrhost::FaultPoint::TTRSServices);
  EXPECT_FALSE(services->Is_ISO_14405_2016_Supported(current));
}

} // namespace

namespace {

// Asks the queries tested one by one above about the two sets of a ready-made model.
TEST_F(ServicesTest, SampleSetsEndToEnd) {
  kvrhost::ModelBuilder::Sample sample = b.SampleModel();
  KVRIQDMSet* iso = sample.isoSet;
  KVRIQDMSet* asme = sample.asmeSet;
  EXPECT_EQ(InfoOf(iso), (Info{1, 1, 5}));
  EXPECT_EQ(InfoOf(asme), (Info{1, 0, 7}));
  KVRIQDMServices_var services = QDMServices();
  EXPECT_FALSE(services->IsAsmeOrAnsiStandard(iso));
  EXPECT_TRUE(services->IsAsmeOrAnsiStandard(asme));
  EXPECT_TRUE(services->Is_ASME_145_2018_Supported(asme, 0));
  KVRListValKVRUnicodeString texts;
  services->GetListOfReferencedStandards(asme, texts);
  // The list was empty before the call, so the first code is at place 1 and not at 2 as in the
  // parameterised test.
  EXPECT_EQ(texts[1], KVRUnicodeString("ASME Y14.5"));
  EXPECT_EQ(texts[2], KVRUnicodeString("2018"));
}

} // namespace
