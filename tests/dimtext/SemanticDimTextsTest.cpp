// The before, after, upper and lower texts of semantic size dimensions.
#include "DimTestModel.h"
#include "SemanticDimTextsAccess.h"
#include "fixture/CallLog.h"
#include "tolerancing/KVRITPSSetISODefaults.h"
#include "ttrs/KVRITTRS.h"
#include "ttrs/TTRSSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

using Access = KVRTPSSemanticDimBAULTextServicesAccess;

// Holds the four texts together so that a result is compared as a whole: a text that should have
// stayed as it was fails a case just as a wrongly written one does.
struct Texts {
  std::u16string before, after, upper, lower;
  bool operator==(const Texts&) const = default;
};

std::string Show(const std::u16string& iText) { return KVRUnicodeString(iText).ConvertToUTF8(); }

// Stands in the same namespace as Texts so that GoogleTest finds it by argument-dependent lookup
// and prints readable texts instead of raw bytes when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Texts& t) {
  return os << "{" << Show(t.before) << "|" << Show(t.after) << "|" << Show(t.upper) << "|"
            << Show(t.lower) << "}";
}

// One run of the text update on the texts.
Texts RunTexts(kvrhost::Dimension* iDimension, const Texts& iTexts, HRESULT* oResult = nullptr) {
  // A new services object for each run, so the second run in Stable depends on the texts and the
  // dimension, not on anything the first object remembered.
  KVRTPSSemanticDimBAULTextServices services(static_cast<KVRITPSAdvDim*>(iDimension));
  KVRUnicodeString before(iTexts.before), after(iTexts.after), upper(iTexts.upper),
      lower(iTexts.lower);
  const HRESULT result = services.GetUpdatedTextComponents(before, after, upper, lower);
  if (oResult)
    *oResult = result;
  // The texts are returned even when the update failed, which lets a test see what was changed
  // before the failure.
  return {before.GetUnits(), after.GetUnits(), upper.GetUnits(), lower.GetUnits()};
}

// The first run's texts, checked to come back unchanged from a second run on them.
Texts Stable(kvrhost::Dimension* iDimension, const Texts& iTexts) {
  // An update feeds on its own earlier output, so a mark must be recognised and replaced, not
  // added again. With "L" and a modifier glyph, for instance, the second run must not give the
  // glyph twice.
  const Texts first = RunTexts(iDimension, iTexts);
  EXPECT_EQ(RunTexts(iDimension, first), first) << "second run on " << first;
  return first;
}

std::u16string Identifier(const std::u16string& iText, int iCount, const char* iSeparator,
                          bool iNewStyle, HRESULT* oResult = nullptr) {
  // The null dimension is enough here, as the outcome of these cases depends on the text, count,
  // separator and style passed in.
  KVRTPSSemanticDimBAULTextServices services(nullptr);
  KVRUnicodeString text(iText);
  const HRESULT result = services.CheckReplaceOrAddRepetitiveIdentifier(
      text, iCount, KVRUnicodeString(iSeparator), iNewStyle);
  if (oResult)
    *oResult = result;
  return text.GetUnits();
}

// A part with a sphere on the bracket's top and a dimension on it.
struct SphereModel : DimTestModel {
  kvrhost::TTRS* sphere = nullptr;
  // The base class is constructed first, so the part and its block exist by the time the sphere
  // face is added to them.
  SphereModel(const char* iStandard, int iLevel) : DimTestModel(iStandard, iLevel) {
    kvrhost::GeometryBuilder geometry = kvrhost::TTRSBuilder::Geometry(part);
    sphere = TTRS({geometry.SphereFace(block, KVRMathPoint(30, 20, 10), 4)});
  }
};

kvrhost::Dimension* AreaDimension(DimTestModel& m) {
  kvrhost::Dimension* d = m.Dimension(m.TTRS({m.holes[0].wall}));
  // The names come unsorted and with B twice, so the expected "[A, B]" shows both the sorting and
  // the removal of duplicates. They go into slot 0, the same index as the codes used with them.
  for (const char* name : {"B", "A", "B"})
    d->Modifiers().areas[0].push_back(KVRBaseUnknown_var(static_cast<KVRITPS*>(
        m.b.OtherAnnotation(m.set, "KVRTPSRestrictedArea", name))));
  return d;
}

} // namespace

TEST(RepetitionIdentifier, ReplacesAddsAndDrops) {
  struct Case {
    std::u16string in;
    int count;
    const char* separator;
    bool newStyle;
    std::u16string out;
  };
  // The first count found is replaced and later ones are removed: "2X A 5X B" with 4 becomes "4X A
  // B", both spaces around the removed count staying. Without a count the new one is appended
  // after a space, unless the text is empty or already ends in one. 99999999999 does not fit a
  // 32-bit integer and is not taken as a count, nor are "+3" and "03", while "-3X" is replaced.
  const Case cases[] = {
      {u"4 x", 3, " x", false, u"3 x"},
      {u"ABC", 3, "X", false, u"ABC 3X"},
      {u"", 3, "X", false, u"3X"},
      {u"3X INDIVIDUALLY", 3, "X", false, u"3X"},
      {u"2X A 5X B", 4, "X", false, u"4X A  B"},
      {u"4 x", 3, "x ", true, u"3x "},
      {u"4 x A", 3, "x ", true, u"3x  A"},
      {u"4 x ", 3, "x ", true, u"4 x 3x "},
      {u"2X HOLES", 5, " x", false, u"5 x HOLES"},
      {u"99999999999X", 2, "X", false, u"99999999999X 2X"},
      {u"-3X", 2, "X", false, u"2X"},
      {u"+3X", 2, "X", false, u"+3X 2X"},
      {u"03X", 2, "X", false, u"03X 2X"},
      {u"ABC ", 1, "X", false, u"ABC 1X"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Show(Identifier(c.in, c.count, c.separator, c.newStyle)), Show(c.out)) << Show(c.in);
  // A count of 0 and the bare separator "x" are both rejected with E_INVALIDARG, and the text must
  // come back unchanged.
  HRESULT result = S_OK;
  EXPECT_EQ(Show(Identifier(u"4X", 0, "X", false, &result)), "4X");
  EXPECT_EQ(result, E_INVALIDARG);
  EXPECT_EQ(Show(Identifier(u"4X", 2, "x", false, &result)), "4X");
  EXPECT_EQ(result, E_INVALIDARG);
}

TEST(RepetitionIdentifier, OldStyleTurnsOnce) {
  KVRTPSSemanticDimBAULTextServices services(nullptr);
  // Turning "4 x" into "4x " adds the new space to one already there, so "4 x ABC" gets two. Only
  // the first match is turned: "A 4 x 5 x" keeps its "5 x". A match followed by nothing but a
  // space stays, and so does "x4 x", where the digit does not begin a word.
  const std::pair<const char*, const char*> cases[] = {
      {"4 x", "4x "}, {"4 x ABC", "4x  ABC"}, {"4 x ", "4 x "}, {"A x", "A x"},
      {"A 4 x 5 x", "A 4x  5 x"}, {"", ""}, {"x4 x", "x4 x"}};
  for (const auto& [in, out] : cases) {
    KVRUnicodeString text(in);
    Access::ReplaceOldTypeNxIdentifierIfExists(services, text);
    EXPECT_EQ(text.ConvertToUTF8(), out) << in;
  }
}

TEST(SemanticDimTexts, NoDimensionAndNoAttributes) {
  KVRTPSSemanticDimBAULTextServices none(nullptr);
  KVRUnicodeString before("4X"), after("A"), upper, lower;
  // Without a dimension the update gives up before it changes a text, so "4X" is still there
  // afterwards.
  EXPECT_EQ(none.GetUpdatedTextComponents(before, after, upper, lower), E_UNEXPECTED);
  EXPECT_EQ(before.ConvertToUTF8(), "4X");
  EXPECT_FALSE(none.IsDimensionOnSphere());
  KVRITTRS* ttrs = nullptr;
  EXPECT_EQ(Access::GetTTRS(none, &ttrs), E_UNEXPECTED);
  // The two steps below report E_FAIL for a missing dimension, whereas the update and GetTTRS
  // report E_UNEXPECTED; callers that compare codes must keep them apart.
  EXPECT_EQ(Access::AddUFNxModStringInTextBefore(none, before, 0), E_FAIL);
  EXPECT_EQ(Access::CheckDefaultAnnotForISO11012012(none, before, 0, 0), E_FAIL);
  DimTestModel m("ISO", 6);
  kvrhost::Dimension* d = m.Dimension(m.TTRS({m.holes[0].wall}));
  // The dimension exists but refuses its attribute interface, so the update fails later than with
  // a null dimension.
  d->Withhold(KVRISpecAttrAccess::ClassIID);
  HRESULT result = S_OK;
  const Texts out = RunTexts(d, {u"4X", u"0.5", u"U", u"L"}, &result);
  EXPECT_EQ(result, E_UNEXPECTED);
  // A failed update can therefore leave changed texts behind: before and after are already empty,
  // upper and lower still hold their input.
  EXPECT_EQ(out, (Texts{u"", u"", u"U", u"L"})) << "before and after emptied first";
}

TEST(SemanticDimTexts, SphericalMarkAndRepetition) {
  SphereModel iso("ISO", 5);
  kvrhost::Dimension* onSphere = iso.Dimension(iso.sphere);
  // At level 5 without a repetition count the mark goes into the upper text, with a space in
  // front, and the "4X" in the before text is left alone.
  EXPECT_EQ(Stable(onSphere, {u"4X", u"", u"", u""}), (Texts{u"4X", u"", u" S", u""}));
  // An ISO set with a repetition count of 4 in the old style.
  iso.set->GetTTRSSet()->SetVersionRecord({6, 210, 0, 16});
  // The count stays on the dimension for the later runs. It also moves the mark: "S" now follows
  // the count in the before text and the upper text is empty.
  onSphere->Repetition(4);
  EXPECT_EQ(Stable(onSphere, {u"4X", u"", u"", u""}), (Texts{u"4 x S", u"", u"", u""}));
  // The new style writes "x ".
  iso.set->GetTTRSSet()->SetVersionRecord({6, 210, 0, 17});
  EXPECT_EQ(Stable(onSphere, {u"4X", u"", u"", u""}), (Texts{u"4x S", u"", u"", u""}));
  // A mark of a dimension that is not on a sphere goes; "S(" stays.
  kvrhost::Dimension* onHole = iso.Dimension(iso.TTRS({iso.holes[0].wall}));
  EXPECT_EQ(Stable(onHole, {u"AS", u"", u"", u""}), (Texts{u"A", u"", u"", u""}));
  // Without a count, a repetition-looking before text is emptied.
  EXPECT_EQ(Stable(onHole, {u"2 x HOLES", u"", u"", u""}), (Texts{u"", u"", u"", u""}));
  // With ISO 14405:2016 and no ASME the mark is not written.
  SphereModel iso6("ISO", 6);
  EXPECT_EQ(Stable(iso6.Dimension(iso6.sphere), {u"4X", u"x", u"", u""}),
            (Texts{u"", u"", u"", u""}));
}

TEST(SemanticDimTexts, ParenthesesAndSingleLimits) {
  DimTestModel m("ISO", 5);
  kvrhost::Dimension* d = m.Dimension(m.TTRS({m.holes[0].wall}));
  // Value type 5 encloses the value in parentheses, the opening one in the upper text and the
  // closing one in the lower. A stray ")" at the start of the after text is taken away first, so
  // ")x" becomes "x".
  d->ValueType(5);
  EXPECT_EQ(Stable(d, {u"", u")x", u"", u""}), (Texts{u"", u"x", u"(", u")"}));
  // A lone "(" in the before text is moved to the upper text, replacing "U". With "(A" the
  // parenthesis is already open before the value, so the upper text stays and just the closing one
  // is written.
  EXPECT_EQ(Stable(d, {u"(", u"", u"U", u""}), (Texts{u"", u"", u"(", u")"}));
  EXPECT_EQ(Stable(d, {u"(A", u"", u"U", u""}), (Texts{u"(A", u"", u"U", u")"}));
  // The leading "Max." in the after text is removed although the limit is now the minimum, so
  // switching the limit leaves no old word behind. The lower text "old" is overwritten, not
  // extended.
  d->ValueType(2).SingleLimit(1);
  EXPECT_EQ(Stable(d, {u"", u"Max. 2", u"", u"old"}), (Texts{u"", u" 2", u"", u"Min."}));
  DimTestModel asme("ASME", 1);
  kvrhost::Dimension* a = asme.Dimension(asme.TTRS({asme.holes[0].wall}));
  // The ASME set writes "MAX" in capitals and without a full stop, where the ISO set writes
  // "Max.".
  a->ValueType(2).SingleLimit(2).Envelope(1);
  EXPECT_EQ(Stable(a, {u"", u"MAX 0.5", u"", u""}), (Texts{u"", u" 0.5", u"", u"MAX"}));
  // With the envelope switched off, the limit word is followed by the perfect form note, both in
  // the lower text.
  a->Envelope(0);
  EXPECT_EQ(Stable(a, {u"", u"", u"", u""}),
            (Texts{u"", u"", u"", u"MAX PERFECT FORM AT MMC NOT REQD"}));
  // Value type 3 has no limit word or note, and the old lower text "L" is cleared too.
  a->ValueType(3);
  EXPECT_EQ(Stable(a, {u"", u"", u"", u"L"}), (Texts{u"", u"", u"", u""}));
}

TEST(SemanticDimTexts, EnvelopeAndPerfectFormBeforeISO14405) {
  DimTestModel iso("ISO", 1);
  kvrhost::Dimension* d = iso.Dimension(iso.TTRS({iso.holes[0].wall}));
  d->Envelope(1);
  kvrhost::CallLog::Clear();
  // The circled E is taken out of the after text and written to the lower one, leaving the space
  // that followed it. The run also has to switch the dimension to the symbol font that can show
  // the mark.
  EXPECT_EQ(Stable(d, {u"", u"\u24BA 1", u"", u""}), (Texts{u"", u" 1", u"", u"\u24BA"}));
  EXPECT_EQ(d->Font().ConvertToUTF8(), "ORVEX Symbols");
  // The envelope setting is still 1, so it is the dimension type that keeps the mark away here.
  d->Type(5);
  EXPECT_EQ(Stable(d, {u"", u"", u"", u""}), (Texts{u"", u"", u"", u""}));
  // Level 2 or more: the version test gates only the removal of the note after a space.
  DimTestModel asme("ASME", 3);
  kvrhost::Dimension* a = asme.Dimension(asme.TTRS({asme.holes[0].wall}));
  const std::u16string note = u"PERFECT FORM AT MMC NOT REQD";
  // The note is removed together with the space before it, so " NOTE 2" comes back as " 2" and the
  // note appears once, in the lower text.
  EXPECT_EQ(Stable(a, {u"", u" " + note + u" 2", u"", u""}), (Texts{u"", u" 2", u"", note}));
  // With this older record a note that follows a space is no longer found in the after text, yet
  // it is still written to the lower one, so it stands in both. A note at the very start is
  // removed as before.
  asme.set->GetTTRSSet()->SetVersionRecord({5, 0, 0, 17});
  EXPECT_EQ(RunTexts(a, {u"", u" " + note + u" 2", u"", u""}),
            (Texts{u"", u" " + note + u" 2", u"", note}));
  EXPECT_EQ(RunTexts(a, {u"", note + u" 2", u"", u""}), (Texts{u"", u" 2", u"", note}));
  // Type 4 takes no part in the note handling: the note in the after text stays and the lower text
  // remains empty.
  a->Type(4);
  EXPECT_EQ(RunTexts(a, {u"", note, u"", u""}), (Texts{u"", note, u"", u""}));
}

TEST(SemanticDimTexts, DefaultAnnotationRule) {
  DimTestModel m("ISO", 4);
  kvrhost::Dimension* d = m.Dimension(m.TTRS({m.holes[0].wall}));
  // Marks the dimension as a default annotation, which makes the rule write a count of 1 although
  // no repetition was set.
  d->DefaultAnnotation();
  // The level and the version are separate gates. At level 4 the rule holds for both records, and
  // the record merely chooses between "1X" and "1x ".
  m.set->GetTTRSSet()->SetVersionRecord({6, 210, 0, 16});
  EXPECT_EQ(Stable(d, {u"", u"", u"", u""}), (Texts{u"1X", u"", u"", u""})) << "old version";
  m.set->GetTTRSSet()->SetVersionRecord({6, 210, 0, 17});
  EXPECT_EQ(Stable(d, {u"", u"", u"", u""}), (Texts{u"1x ", u"", u"", u""})) << "new version";
  // Below level 4 in an ISO set the rule does not apply, and the old version keeps it off.
  DimTestModel low("ISO", 3);
  kvrhost::Dimension* l = low.Dimension(low.TTRS({low.holes[0].wall}));
  l->DefaultAnnotation();
  low.set->GetTTRSSet()->SetVersionRecord({6, 210, 0, 16});
  // With the rule off, the old count in the before text is cleared and no count of 1 takes its
  // place.
  EXPECT_EQ(Stable(l, {u"2 x", u"", u"", u""}), (Texts{u"", u"", u"", u""}));
  // A non-ISO set at level 3: the rule applies unless QDM_ISO1101_2012_NOT is set.
  DimTestModel asme("ASME", 3);
  kvrhost::Dimension* a = asme.Dimension(asme.TTRS({asme.holes[0].wall}));
  a->DefaultAnnotation();
  asme.set->GetTTRSSet()->SetVersionRecord({6, 210, 0, 16});
  EXPECT_EQ(RunTexts(a, {u"", u"", u"", u""}).before, u"1X");
  // The variable stays set for the rest of the test, so the run that expects "1X" has to come
  // before this line. Afterwards the same dimension gets an empty before text.
  kvrhost::Session::Current()->Env().Set("QDM_ISO1101_2012_NOT", "1");
  EXPECT_EQ(RunTexts(a, {u"2 x", u"", u"", u""}).before, u"");
}

TEST(SemanticDimTexts, ISO14405ModifiersInTheLowerText) {
  DimTestModel m("ISO", 6);
  kvrhost::Dimension* d = AreaDimension(m);
  // The first code gives the leading glyph, the second the section text, and the third the rank
  // glyph. Here 10 gives U+F102, 212 gives "SCS" with the area names, and a rank of 0 adds
  // nothing.
  d->Modifiers().codes[0] = {10, 212, 0};
  kvrhost::CallLog::Clear();
  // Before and after texts are emptied while the modifiers go to the lower text, and the dimension
  // changes to the font that holds these glyphs.
  EXPECT_EQ(Stable(d, {u"4X", u"x", u"", u""}), (Texts{u"", u"", u"", u"\uF102SCS [A, B]"}));
  EXPECT_EQ(d->Font().ConvertToUTF8(), "QZ ISO 1 (OpenType)");
  KVRITPSSetISODefaultSpecifications_var defaults(static_cast<KVRIQDMSet*>(m.set));
  // The set's default now equals the dimension's first code, 10. Once the dimension is flagged as
  // using the default, the glyph is left out and the section text remains.
  defaults->SetDefaults(10, 0, 110);
  d->Modifiers().defaultSpecification = 1;
  EXPECT_EQ(Stable(d, {u"", u"", u"", u""}).lower, u"SCS [A, B]");
  d->Modifiers().defaultSpecification = 0;
  // Sections and the rank gate: the rank glyph only after a section.
  struct Case {
    std::array<int, 3> codes;
    std::u16string lower;
  };
  // Code 213 writes "SCS" without the area list, unlike 212. A rank of 6 is dropped when the
  // second code is 0, but is written after 214 even though that section has no text of its own.
  // Code 127 gives two glyphs instead of one.
  const Case cases[] = {{{20, 210, 6}, u"\uF103ACS\uF10F"}, {{20, 211, -1}, u"\uF103ALS"},
                        {{20, 213, 0}, u"\uF103SCS"},       {{20, 0, 6}, u"\uF103"},
                        {{0, 214, 6}, u"\uF10F"},           {{127, 0, 0}, u"\uF11B\uF11D"}};
  for (const Case& c : cases) {
    d->Modifiers().codes[0] = c.codes;
    EXPECT_EQ(Show(RunTexts(d, {u"", u"", u"", u""}).lower), Show(c.lower)) << c.codes[0] << " " << c.codes[1];
  }
  // CT, free state and statistical.
  d->Modifiers().codes[0] = {10, 0, 0};
  // The additions follow a fixed order after the existing "L": the glyph, CT, the circled F for
  // the free state, then the statistical glyph. A free state of 0 still counts as set.
  d->Modifiers().ctOrCF = 1;
  d->FreeState(0).Statistical(true);
  EXPECT_EQ(Show(Stable(d, {u"", u"", u"", u"L"}).lower), Show(u"L\uF102CT\u24BB\uF055"));
  // Without the free-state query, or without the statistical interface, nothing is added.
  kvrhost::Dimension* noFreeState = AreaDimension(m);
  noFreeState->Modifiers().codes[0] = {10, 0, 0};
  noFreeState->Withhold(KVRITPSFreeState::ClassIID);
  EXPECT_EQ(RunTexts(noFreeState, {u"", u"", u"", u"L"}).lower, u"L");
  kvrhost::Dimension* noStatistical = AreaDimension(m);
  noStatistical->Modifiers().codes[0] = {10, 0, 0};
  noStatistical->Withhold(KVRITPSStatisticalTolerancing::ClassIID);
  EXPECT_EQ(RunTexts(noStatistical, {u"", u"", u"", u"L"}).lower, u"L");
  // Value type 0 with the value-type flag set: the modifiers go beside the dimension.
  d->Modifiers().valueTypeFlag = 1;
  EXPECT_EQ(RunTexts(d, {u"", u"", u"", u""}).lower, u"");
  // The upper limit's modifiers for a single upper limit.
  kvrhost::Dimension* upper = AreaDimension(m);
  upper->ValueType(2).SingleLimit(2);
  // For a single upper limit the codes come from slot 1. The filled areas in slot 0 leave no
  // trace, and the limit word stands before the glyph.
  upper->Modifiers().codes[1] = {40, 0, 0};
  EXPECT_EQ(Show(Stable(upper, {u"", u"", u"", u""}).lower), Show(u"Max.\uF105"));
}

TEST(SemanticDimTexts, UnitedFeatureText) {
  DimTestModel m("ISO", 6);
  kvrhost::TTRS* composed = kvrhost::TTRSBuilder::Combine(m.set, m.TTRS({m.holes[0].wall}),
                                                          m.TTRS({m.holes[1].wall}));
  kvrhost::TTRSBuilder::Codes(composed, {.featureTypes = std::vector<int>{50}});
  kvrhost::Dimension* d = m.Dimension(composed);
  // The text for united features is kept on the dimension; it replaces "OLD" in the before text
  // and ends in a space that parts it from the value.
  d->Modifiers().ufText = KVRUnicodeString("UF 2x");
  EXPECT_EQ(Stable(d, {u"OLD", u"A", u"", u""}).before, u"UF 2x ");
  DimTestModel asme("ASME", 7);
  KVRTPSSemanticDimBAULTextServices services(static_cast<KVRITPSAdvDim*>(d));
  KVRUnicodeString before;
  // The dimension belongs to an ISO set, so it is the flag passed as 1, not the set, that drops
  // the trailing space here.
  EXPECT_EQ(Access::AddUFNxModStringInTextBefore(services, before, 1), S_OK);
  EXPECT_EQ(before.ConvertToUTF8(), "UF 2x") << "no space under ASME";
}

// The areas' names come out each once in the order of CompareUnicodeStrings, also for names
// that share long prefixes, begin one another or hold units beyond ASCII.
TEST(SemanticDimTexts, SCSTextSortsAsTheComparisonOfTexts) {
  DimTestModel m("ISO", 6);
  // Besides duplicates and prefixes, the lists hold names such as "Area.2" and "Area.10", whose
  // order differs between a comparison of characters and one of numbers, and names with Greek and
  // full-width letters.
  const std::vector<std::vector<std::string>> lists = {
      {"Zone-ABCD1", "Zone-ABCD0", "Zone-ABC", "Zone-ABCD", "Zone-ABCE", "Zone-ABCD10",
       "Zone-ABCD1", "Zone-ABCDZZZZ", "Zone-ABCDZZZY"},
      {"Q", "QQ", "Q", "QQQQQQ", "QQQQQR", "QQQQ"},
      {"\xce\xa9-2", "A", "\xce\xa9-10", "\xef\xbd\x9a", "\xef\xbc\xa1", "a", "\xce\xa9"},
      {"Area.3", "Area.1", "Area.20", "Area.2", "Area.10", "Area.1"},
      {"Solo"},
  };
  KVRTPSSemanticDimBAULTextServices services(nullptr);
  for (const std::vector<std::string>& names : lists) {
    KVRListValKVRBaseUnknown_var areas;
    std::vector<KVRUnicodeString> expected;
    for (const std::string& name : names) {
      areas.Append(KVRBaseUnknown_var(static_cast<KVRITPS*>(
          m.b.OtherAnnotation(m.set, "KVRTPSRestrictedArea", name))));
      // Keeps the first of equal names, so the expected list holds distinct texts before it is
      // sorted.
      if (std::find(expected.begin(), expected.end(), KVRUnicodeString(name)) == expected.end())
        expected.push_back(KVRUnicodeString(name));
    }
    // The arguments are swapped, so a positive result puts iA first. Equal texts must give false,
    // as std::sort requires a strict order.
    std::sort(expected.begin(), expected.end(), [](KVRUnicodeString iA, KVRUnicodeString iB) {
      return CompareUnicodeStrings(&iB, &iA) > 0;
    });
    std::u16string text = u"SCS [";
    for (std::size_t i = 0; i < expected.size(); ++i)
      text += (i > 0 ? u", " : u"") + expected[i].GetUnits();
    text += u"]";
    EXPECT_EQ(services.GetSCSStringFromRAList(areas).GetUnits(), text) << names[0];
  }
}

TEST(SemanticDimTexts, SectionTextsAndSmallQueries) {
  DimTestModel m("ISO", 6);
  kvrhost::Dimension* d = AreaDimension(m);
  KVRTPSSemanticDimBAULTextServices services(static_cast<KVRITPSAdvDim*>(d));
  KVRListValKVRBaseUnknown_var areas;
  for (const auto& area : d->Modifiers().areas[0])
    areas.Append(area);
  // The dimension itself is not a restricted area; it is added to show that such an entry leaves
  // no name and no extra comma in the list.
  areas.Append(KVRBaseUnknown_var(static_cast<KVRITPSAdvDim*>(d)));
  EXPECT_EQ(services.GetSCSStringFromRAList(areas).ConvertToUTF8(), "SCS [A, B]");
  // An empty list still gives a section text, with dots in place of the names.
  EXPECT_EQ(services.GetSCSStringFromRAList(KVRListValKVRBaseUnknown_var()).ConvertToUTF8(),
            "SCS [...]");
  EXPECT_EQ(services.GetVuyLengthOrAngleString(KVRIVuyParm_var(), 1).ConvertToUTF8(), "");
  // The length 0.005 is a value in metres and is shown in millimetres, 0.005 * 1000 = 5, after a
  // slash. The check looks at the first two characters, so the decimals and unit that may follow
  // are left open.
  kvrhost::Parameter* length = m.b.Parameter(d, "Portion", "Portion", 0.005);
  const std::string text =
      services.GetVuyLengthOrAngleString(KVRIVuyParm_var(length), 1).ConvertToUTF8();
  EXPECT_EQ(text.substr(0, 2), "/5") << text;
  EXPECT_FALSE(Access::IsAsmeOrAnsiSet(services));
  // Just the heading is cut off, so the space after "MAX" remains at the start of the text.
  KVRUnicodeString head("MAX 1");
  EXPECT_TRUE(Access::RemoveHeadingSubString(services, head, "MAX"));
  EXPECT_EQ(head.ConvertToUTF8(), " 1");
  // The tail equals the whole text, which must leave it empty. The next call then finds nothing to
  // remove and has to answer false.
  KVRUnicodeString tail("AS");
  EXPECT_TRUE(services.RemoveTailingSubString(tail, KVRUnicodeString("AS")));
  EXPECT_EQ(tail.ConvertToUTF8(), "");
  EXPECT_FALSE(services.RemoveTailingSubString(tail, KVRUnicodeString("S")));
}
