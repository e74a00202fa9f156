// Standard and level of annotation sets, the standards they refer to and the boolean
// standard queries.
#include "ServicesFixture.h"

#include "system/KVRMsgCatalog.h"
#include "tolerancing/KVRITPSSet.h"

#include <string>

namespace {

using kvrhost::NoLevel;

struct Info {
  int version, iso, level;
  bool operator==(const Info&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Info& i) {
  return os << "(" << i.version << ", " << i.iso << ", " << i.level << ")";
}

Info InfoOf(IUnknown* iObject) {
  KVRBoolean version = 9, iso = 9;
  int level = -9;
  KVRIQDMServices_var services;
  KVRQDMInstantiateComponent(56, services.Out());
  EXPECT_EQ(services->GetStandardandSetInfo(iObject, version, iso, level), S_OK);
  return {version, iso, level};
}

struct SetCase {
  const char* standard;
  int level;
  bool olderThanModel; // the set's TTRS version predates sets recording their version
  Info expected;
};

class StandardOfSet : public ServicesTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(StandardOfSet, FromAnAnnotationAndFromTheSet) {
  const SetCase& c = GetParam();
  kvrhost::PartRef part = b.Part("Bracket");
  kvrhost::AnnotationSet* set = b.AnnotationSet(part, c.standard, c.level);
  if (c.olderThanModel)
    set->GetTTRSSet()->SetVersionRecord({5, 19, 0, 11});
  kvrhost::Annotation* datum = b.Datum(set, "A");
  EXPECT_EQ(InfoOf(static_cast<KVRITPS*>(datum)), c.expected);
  EXPECT_EQ(InfoOf(static_cast<KVRIQDMSet*>(set)), c.expected);
}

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

TEST_F(ServicesTest, VersioningServicesMissingLeaveTheVersionFlagAtZero) {
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO");
  Session().Faults().Fail(kvrhost::FaultPoint::TTRSServices);
  EXPECT_EQ(InfoOf(static_cast<KVRIQDMSet*>(set)), (Info{0, 1, 0}));
}

struct DefaultCase {
  const char* defaultStandard; // nullptr: the setting is not written
  bool levelVariable;          // QDM_ISO1101_2012_NOT set
  Info expected;
};

class StandardWithoutSet : public ServicesTest,
                           public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(StandardWithoutSet, DefaultStandardAndLevel) {
  const DefaultCase& c = GetParam();
  b.Part("Empty part");
  if (c.defaultStandard)
    Session().Settings().Set("KVRTPSEditor", "TPS_DEFAULT_STANDARD_SETTING", c.defaultStandard);
  if (c.levelVariable)
    Session().Env().Set("QDM_ISO1101_2012_NOT", "");
  else
    Session().Env().Unset("QDM_ISO1101_2012_NOT");
  EXPECT_EQ(InfoOf(nullptr), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, StandardWithoutSet,
    ::testing::Values(DefaultCase{nullptr, false, {0, 1, 4}}, // "ISO_3D", whose parent is ISO
                      DefaultCase{nullptr, true, {0, 1, 0}},  // any value, even empty
                      DefaultCase{"JIS", false, {0, 1, 4}}, DefaultCase{"JIS_3D", false, {0, 1, 4}},
                      DefaultCase{"ASME", false, {0, 0, 4}},
                      DefaultCase{"ASME_3D", true, {0, 0, 0}},
                      DefaultCase{"NO_SUCH_STANDARD", false, {0, 0, 4}}));

TEST_F(ServicesTest, WithoutSettingsControllerTheISOFlagStaysZero) {
  Session().RemoveNamed("KVRTPSEditorUIQDMInfraSettingCtrl");
  Session().Env().Unset("QDM_ISO1101_2012_NOT");
  EXPECT_EQ(InfoOf(nullptr), (Info{0, 0, 4}));
}

TEST_F(ServicesTest, MissingAnnotationModelManagerMeansNoSetForNonAnnotations) {
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ASME", 7);
  kvrhost::Annotation* datum = b.Datum(set, "A");
  Session().RemoveComponent(KVRComponentFamily::QDM, 23);
  Session().Env().Unset("QDM_ISO1101_2012_NOT");
  EXPECT_EQ(InfoOf(static_cast<KVRIQDMSet*>(set)), (Info{0, 1, 4}));
  // An annotation still reaches its own set.
  EXPECT_EQ(InfoOf(static_cast<KVRITPS*>(datum)), (Info{1, 0, 7}));
  EXPECT_FALSE(QDMServices()->IsAsmeOrAnsiStandard(set));
}

TEST_F(ServicesTest, ObjectOutsideAnySetTakesTheCurrentProductsSet) {
  kvrhost::PartRef part = b.Part("Bracket");
  b.AnnotationSet(part, "JIS", 6);
  kvrhost::PartRef other = b.Part("Other");
  // The other part has no set and is not current: its product has none, so no set is found.
  EXPECT_EQ(InfoOf(static_cast<KVRISpecObject*>(other.part)).version, 0);
  // A feature of the current part finds that part's set.
  EXPECT_EQ(InfoOf(static_cast<KVRISpecObject*>(part.part)), (Info{1, 1, 6}));
}

struct ReferencedCase {
  const char* standard;
  int level;
  const char* prefix;
  const char* suffix;
  int count;
};

class ReferencedStandards : public ServicesTest,
                            public ::testing::WithParamInterface<ReferencedCase> {};

TEST_P(ReferencedStandards, KeyPrefixSuffixAndCount) {
  const ReferencedCase& c = GetParam();
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), c.standard, c.level);
  KVRListValKVRUnicodeString texts;
  texts.Append("kept");
  ASSERT_EQ(QDMServices()->GetListOfReferencedStandards(set, texts), S_OK);
  ASSERT_EQ(texts.Size(), 1 + 3 * c.count);
  EXPECT_EQ(texts[1], KVRUnicodeString("kept"));
  const auto message = [&](const char* field, int i) {
    return KVRMsgCatalog::BuildMessage(
        "KVRTPSStandardProperties", std::string(c.prefix) + field + std::to_string(i) + c.suffix);
  };
  for (int i = 1; i <= c.count; ++i) {
    EXPECT_EQ(texts[3 * i - 1], message("Code", i)) << i;
    EXPECT_EQ(texts[3 * i], message("Year", i)) << i;
    EXPECT_EQ(texts[3 * i + 1], message("Title", i)) << i;
    EXPECT_FALSE(texts[3 * i + 1].IsNull()) << "catalog lacks entry " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReferencedStandards,
    ::testing::Values(ReferencedCase{"ASME", 7, "StandardV7.", ".ASME", 4},
                      ReferencedCase{"ASME", 9, "StandardV7.", ".ASME", 4},
                      // ISO at level 7 takes the fifth generation, never the seventh.
                      ReferencedCase{"ISO", 7, "StandardV5.", ".ISO", 15},
                      ReferencedCase{"JIS", 5, "StandardV5.", ".ISO", 15},
                      ReferencedCase{"ASME", 5, "StandardV5.", ".ASME", 4},
                      ReferencedCase{"ISO", 4, "StandardV4.", ".ISO", 14},
                      ReferencedCase{"ASME", 4, "StandardV2.", ".ASME", 4},
                      ReferencedCase{"ISO", 3, "StandardV3.", ".ISO", 15},
                      ReferencedCase{"ANSI", 3, "StandardV2.", ".ASME", 4},
                      ReferencedCase{"ISO", 2, "StandardV2.", ".ISO", 14},
                      ReferencedCase{"ASME", 2, "StandardV2.", ".ASME", 4},
                      ReferencedCase{"ISO", 1, "StandardV1.", ".ISO", 16},
                      ReferencedCase{"ISO", NoLevel, "StandardV1.", ".ISO", 16},
                      ReferencedCase{"ASME", 0, "StandardV1.", ".ASME", 4}));

TEST_F(ServicesTest, ReferencedStandardsOfNoSet) {
  KVRListValKVRUnicodeString texts;
  EXPECT_EQ(QDMServices()->GetListOfReferencedStandards(nullptr, texts), E_INVALIDARG);
  EXPECT_EQ(texts.Size(), 0);
}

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

TEST_F(ServicesTest, AsmeOrAnsiThroughThePartsProduct) {
  KVRIQDMServices_var services = QDMServices();
  EXPECT_TRUE(services->IsAsmeOrAnsiStandard(b.AnnotationSet(b.Part("A"), "ASME")));
  EXPECT_TRUE(services->IsAsmeOrAnsiStandard(b.AnnotationSet(b.Part("B"), "ANSI")));
  EXPECT_FALSE(services->IsAsmeOrAnsiStandard(b.AnnotationSet(b.Part("C"), "ISO")));
  EXPECT_FALSE(services->IsAsmeOrAnsiStandard(nullptr));
  // A set of a product document has no part feature behind its container.
  EXPECT_FALSE(services->IsAsmeOrAnsiStandard(b.AnnotationSet(b.Product("Assembly"), "ASME")));
}

TEST_F(ServicesTest, Iso14405Of2016) {
  KVRIQDMServices_var services = QDMServices();
  kvrhost::AnnotationSet* current = b.AnnotationSet(b.Part("A"), "ISO", 6);
  kvrhost::AnnotationSet* early = b.AnnotationSet(b.Part("B"), "ISO", 5);
  kvrhost::AnnotationSet* oldNaming = b.AnnotationSet(b.Part("C"), "ISO", 6);
  oldNaming->GetTTRSSet()->SetVersionRecord({6, 210, 0, 14});
  EXPECT_TRUE(services->Is_ISO_14405_2016_Supported(current));
  EXPECT_FALSE(services->Is_ISO_14405_2016_Supported(early));
  EXPECT_FALSE(services->Is_ISO_14405_2016_Supported(oldNaming));
  EXPECT_FALSE(services->Is_ISO_14405_2016_Supported(nullptr));
  Session().Faults().Fail(kvrhost::FaultPoint::TTRSServices);
  EXPECT_FALSE(services->Is_ISO_14405_2016_Supported(current));
}

} // namespace

namespace {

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
  EXPECT_EQ(texts[1], KVRUnicodeString("ASME Y14.5"));
  EXPECT_EQ(texts[2], KVRUnicodeString("2018"));
}

} // namespace
