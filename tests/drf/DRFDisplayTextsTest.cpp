// The display texts of a frame's compartments (stored texts and legacy model), the datum-feature
// text of a datum, and the unicity texts of a frame and of the frames of a set.
#include "DRFRulesModel.h"

#include "drafting/AnnotationFormats.h"
#include "drafting/KVRDrwCstTxt.h"
#include "dimtext/KVRIQDMNumFormatMangement.h"
#include "knowledge/KVRParmDictionary.h"
#include "fixture/FaultPlan.h"
#include "ttrs/TTRS.h"

#include <gtest/gtest.h>
#include "KVRTestSupport.h"

#include <functional>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

using namespace drftest;

namespace {

std::string U8(const std::u16string& iText) {
  return KVRUnicodeString(iText).ConvertToUTF8();
}
// The expected texts are UTF-8 strings, so each symbol goes through U8 first. U+F116 lies in
// Unicode's private use area and has no standard glyph; the others are standard characters.
const std::string kMMC = U8(u"\u24C2"), kLMC = U8(u"\u24C1"), kDiameter = U8(u"\u2300"),
                  kProjected = U8(u"\u24C5"), kOrientation = U8(u"\uF116"),
                  kTranslation = U8(u"\u25B7"), kFreeState = U8(u"\u24BB");

// The cases set these fields with designated initialisers, which C++ accepts in declaration order
// alone, so the order of the fields must stay. Form 1 asks for the display texts and form 0 for
// the storage form.
struct Options {
  bool numberObject = false; // the frame itself as number object
  KVRBoolean symbols = 0, convert = 0, marks = 0;
  int form = 1;
};

struct Shown {
  HRESULT answer;
  std::string t1, t2, t3;
};

// The outputs start as "x", so an empty expected text also proves that the call wrote it.
Shown Display(RulesModel& ioModel, const Options& iOptions) {
  KVRUnicodeString t1("x"), t2("x"), t3("x");
  Shown shown{};
  shown.answer = ioModel.services->GetBoxDisplayTexts(
      t1, t2, t3, iOptions.numberObject ? static_cast<KVRITPS*>(ioModel.frame) : nullptr,
      iOptions.symbols, iOptions.convert, iOptions.marks, iOptions.form);
  shown.t1 = t1.ConvertToUTF8();
  shown.t2 = t2.ConvertToUTF8();
  shown.t3 = t3.ConvertToUTF8();
  return shown;
}

// A legacy box: its identifiers, codes and boundary values (meters).
void Box(KVRTPSDRFServicesImpl& ioServices, int iBox, std::vector<const char*> iIdentifiers,
         std::vector<int> iCodes, std::vector<double> iValues = {}) {
  // The three lists are emptied first and filled separately, so a case can give counts that do not
  // match. Translation, free state and the mask are not touched here; the cases set them directly.
  ioServices.BoxIdentifiers(iBox).RemoveAll();
  ioServices.BoxModifiers(iBox).RemoveAll();
  ioServices.BoxBoundaryValues(iBox).RemoveAll();
  for (const char* identifier : iIdentifiers)
    ioServices.BoxIdentifiers(iBox).Append(KVRUnicodeString(identifier));
  for (int code : iCodes)
    ioServices.BoxModifiers(iBox).Append(code);
  for (double value : iValues)
    ioServices.BoxBoundaryValues(iBox).Append(value);
}

// The pool of identifiers the legacy texts look their datums up in.
void Pool(RulesModel& ioModel, std::vector<kvrhost::DatumAnnotation*> iDatums) {
  // Labels and datums are appended together, so a label's place in the first list is its datum's
  // place in the second. Both lists have to start empty for that to hold.
  KVRTPSDRFServicesImpl& services = *ioModel.Services();
  services.AvailableIdentifiers().RemoveAll();
  services.TPSList() = nullptr;
  KVRCreateKVRITPSList(services.TPSList().OutTyped());
  for (kvrhost::DatumAnnotation* datum : iDatums) {
    services.AvailableIdentifiers().Append(KVRUnicodeString(datum->Label()));
    services.TPSList()->Append(static_cast<KVRITPS*>(datum));
  }
}

// The reference is to the frame's own format, so a test that changes the separator, name or
// decimals changes what the next display call reads. The frame must have a main format, since the
// result is dereferenced directly.
kvrhost::NumericalFormat& FrameFormat(kvrhost::ReferenceFrame* iFrame) {
  return *kvrhost::AnnotationFormats::Of(static_cast<KVRITPS*>(iFrame))
              ->Format(KVRIQDMNumericalDisplayFormat::MainFormat);
}

} // namespace

TEST(DRFDisplayTexts, SymbolTable) {
  EXPECT_STREQ(SymbolList[0].text, "(/)");
  EXPECT_STREQ(SymbolList[25].text, "(L)");
  EXPECT_STREQ(SymbolList[26].text, "(M)");
  EXPECT_STREQ(SymbolList[27].text, "(P)");
  EXPECT_EQ(U8(std::u16string(1, SymbolList[26].character)), kMMC);
}

// At level 2 the texts are built from each box's identifiers and codes. Code 1 writes (M), 3 (L),
// 5 [BSC], 6 [BASIC], and 0 nothing; 2 and 4 write (M) and (L) with a boundary in brackets. If
// there are fewer codes than identifiers, the codes are dropped: {A, B} with {1} gives "A-B".
TEST(DRFDisplayTexts, LegacyModel) {
  struct Case {
    const char* what;
    std::function<void(RulesModel&, KVRTPSDRFServicesImpl&)> fill;
    Options options;
    std::string t1, t2, t3;
  } cases[] = {
      {"codes 1 and 0", [](RulesModel&, KVRTPSDRFServicesImpl& s) { Box(s, 1, {"A", "B"}, {1, 0}); },
       {}, "A(M)-B", "", ""},
      {"codes 1 and 0 as symbols",
       [](RulesModel&, KVRTPSDRFServicesImpl& s) { Box(s, 1, {"A", "B"}, {1, 0}); },
       {.symbols = 1}, "A" + kMMC + "-B", "", ""},
      {"least material and basic codes",
       [](RulesModel&, KVRTPSDRFServicesImpl& s) {
         Box(s, 1, {"A"}, {3});
         Box(s, 2, {"B", "C"}, {5, 6});
       },
       {.symbols = 1}, "A" + kLMC, "B[BSC]-C[BASIC]", ""},
      {"codes without their identifiers' count",
       [](RulesModel&, KVRTPSDRFServicesImpl& s) { Box(s, 1, {"A", "B"}, {1}); }, {}, "A-B", "",
       ""},
      // S stands on a sphere: its TTRS is one face of geometry code 2.
      {"a sphere's boundary in the frame's format",
       [](RulesModel&, KVRTPSDRFServicesImpl& s) { Box(s, 1, {"S"}, {2}, {0.0002}); },
       {.convert = 1}, "S(M)[S(/)0.2]", "", ""},
      {"a hole's boundary", [](RulesModel&, KVRTPSDRFServicesImpl& s) { Box(s, 3, {"D"}, {4}, {0.0002}); },
       {.symbols = 1, .convert = 1}, "", "", "D" + kLMC + "[" + kDiameter + "0.2]"},
      {"no conversion: no value from the frame's format",
       [](RulesModel&, KVRTPSDRFServicesImpl& s) { Box(s, 1, {"S"}, {2}, {0.0002}); }, {},
       "S(M)[S(/)]", "", ""},
      {"a datum outside the pool",
       [](RulesModel&, KVRTPSDRFServicesImpl& s) { Box(s, 1, {"K"}, {2}, {0.0002}); },
       {.convert = 1}, "K(M)[0.2]", "", ""},
      {"values without their identifiers' count",
       [](RulesModel&, KVRTPSDRFServicesImpl& s) { Box(s, 1, {"S", "A"}, {2, 0}, {0.0002}); },
       {.convert = 1}, "S(M)[S(/)]-A", "", ""},
      {"a spherical TTRS of TTRS",
       [](RulesModel& m, KVRTPSDRFServicesImpl& s) {
         kvrhost::TTRS* pair = kvrhost::TTRSBuilder::Combine(m.set, m.DatumTTRS(m.D),
                                                              m.TTRS({m.hole2}));
         // The pair joins D's TTRS with another, and D by itself writes the diameter mark without
         // S, as the hole's case shows. The S therefore comes from the bits set on the pair, not
         // from its members.
         kvrhost::TTRSBuilder::Codes(pair, {.geometryBits = 0x100u});
         kvrhost::TTRSBuilder::SetTTRS(m.E, {pair});
         Box(s, 1, {"E"}, {2}, {0.0002});
       },
       {.convert = 1}, "E(M)[S(/)0.2]", "", ""},
      {"a TTRS of TTRS of other bits",
       [](RulesModel& m, KVRTPSDRFServicesImpl& s) {
         kvrhost::TTRSBuilder::Codes(m.DatumTTRS(m.E), {.geometryBits = 0x8u});
         Box(s, 1, {"E"}, {2}, {0.0002});
       },
       {.convert = 1}, "E(M)[(/)0.2]", "", ""},
      {"translation and free state",
       [](RulesModel&, KVRTPSDRFServicesImpl& s) {
         // Code 0 writes no modifier, so what follows B comes from the two flags: ">" for the
         // translation, then "(F)" for the free state.
         Box(s, 2, {"B"}, {0});
         s.BoxTranslation(2) = 1;
         s.BoxFreeState(2) = 1;
       },
       {}, "", "B>(F)", ""},
      {"translation and free state as symbols",
       [](RulesModel&, KVRTPSDRFServicesImpl& s) {
         Box(s, 2, {"B"}, {0});
         s.BoxTranslation(2) = 1;
         s.BoxFreeState(2) = 1;
       },
       {.symbols = 1}, "", "B" + kTranslation + kFreeState, ""},
      {"translation and free state with a number object",
       [](RulesModel&, KVRTPSDRFServicesImpl& s) {
         // The flags are the same as in the two cases before; the number object alone takes both
         // marks out of the text.
         Box(s, 2, {"B"}, {0});
         s.BoxTranslation(2) = 1;
         s.BoxFreeState(2) = 1;
       },
       {.numberObject = true}, "", "B", ""},
      {"a mask without the frame's TTRS",
       [](RulesModel&, KVRTPSDRFServicesImpl& s) {
         Box(s, 1, {"A"}, {0});
         // Nothing of the mask shows while the frame has no TTRS. The next case sets the same mask
         // together with a TTRS and gets "[x,z]", where 1 stands for x and 4 for z.
         s.BoxDOFMaskOf(1) = 1 | 4;
       },
       {}, "A", "", ""},
      {"a mask with the frame's TTRS",
       [](RulesModel& m, KVRTPSDRFServicesImpl& s) {
         Box(s, 1, {"A"}, {0});
         KVRString key;
         s.SetReferenceFrameTTRS(nullptr, m.DatumTTRS(m.A), key);
         s.BoxDOFMaskOf(1) = 1 | 4;
       },
       {}, "A[x,z]", "", ""},
      {"the display unit's separator, kept",
       [](RulesModel& m, KVRTPSDRFServicesImpl& s) {
         // 0.0002 m is 0.2 mm, written here with the format's comma as 0,2. The next case differs
         // in form 0 alone and gets the point again.
         FrameFormat(m.frame).decimalSeparator = u',';
         Box(s, 1, {"S"}, {2}, {0.0002});
       },
       {.convert = 1}, "S(M)[S(/)0,2]", "", ""},
      {"the storage form brings the point back",
       [](RulesModel& m, KVRTPSDRFServicesImpl& s) {
         FrameFormat(m.frame).decimalSeparator = u',';
         Box(s, 1, {"S"}, {2}, {0.0002});
       },
       {.convert = 1, .form = 0}, "S(M)[S(/)0.2]", "", ""},
  };
  for (const Case& c : cases) {
    // Each case needs its own model, because the fills change flags, TTRS bits and the frame's
    // format, which would show in later cases.
    RulesModel m("ISO", 2);
    // K is not in the pool, so its case finds no datum to tell the shape from and writes [0.2]
    // without a diameter mark.
    Pool(m, {m.A, m.B, m.S, m.D, m.E});
    c.fill(m, *m.Services());
    const Shown shown = Display(m, c.options);
    EXPECT_EQ(shown.answer, S_OK) << c.what;
    EXPECT_EQ(shown.t1, c.t1) << c.what;
    EXPECT_EQ(shown.t2, c.t2) << c.what;
    EXPECT_EQ(shown.t3, c.t3) << c.what;
  }
}

TEST(DRFDisplayTexts, LegacyValuesWithoutANumberFormat) {
  // A frame that writes no values itself: the value is printed, converted on request.
  struct Case {
    const char* what;
    double value;
    Options options;
    const char* unit;
    std::string t1;
  } cases[] = {
      {"meters as they are", 0.0004, {}, "MM", "S(M)[S(/)0.0004]"},
      {"a small value with symbols", 0.0004, {.symbols = 1}, "MM", "S" + kMMC + "[S" + kDiameter + "0]"},
      {"a small value with a number object", 0.0004, {.numberObject = true, .symbols = 1}, "MM",
       "S" + kMMC + "[S" + kDiameter + "0.0004]"},
      {"converted to millimetres", 0.0004, {.convert = 1}, "MM", "S(M)[S(/)0.4]"},
      {"converted to inches", 0.0254, {.convert = 1}, "INCH", "S(M)[S(/)1]"},
      // The exponent keeps its sign in the storage form.
      {"an exponent in the storage form", 0.00001, {.form = 0}, "MM", "S(M)[S(/)1e-05]"},
  };
  for (const Case& c : cases) {
    RulesModel m("ISO", 2);
    // Without this interface the frame no longer formats the value. 0.0004 m is printed as 0.0004,
    // or as 0.4 when converted to millimetres; with symbols and no number object it is shown as 0.
    m.frame->Withhold(KVRIQDMNumFormatMangement::ClassIID);
    kvrhost::SetCurrentUnit("LENGTH", c.unit);
    Pool(m, {m.S});
    Box(*m.Services(), 1, {"S"}, {2}, {c.value});
    const Shown shown = Display(m, c.options);
    EXPECT_EQ(shown.t1, c.t1) << c.what;
  }
}

TEST(DRFDisplayTexts, LegacyNeedsTheAnnotation) {
  KVRIQDMDRFServices_var services = NewServices();
  KVRUnicodeString t1("x"), t2("y"), t3("z");
  // These services were never given a frame by InitWithTPS. The call fails before it touches its
  // outputs, which the three different start texts show.
  EXPECT_EQ(Impl(services)->GetLegacyBoxDisplayTexts(t1, t2, t3, nullptr, 0, 0, 0, 1), E_FAIL);
  EXPECT_EQ(t1.ConvertToUTF8() + t2.ConvertToUTF8() + t3.ConvertToUTF8(), "xyz");
}

// At level 4 the texts come from StoreBoxText. In display form an empty box 2 also hides box 3, so
// "A", "", "E" shows just "A"; the storage form shows E as well.
TEST(DRFDisplayTexts, StoredTexts) {
  struct Case {
    const char* what;
    const char *s1, *s2, *s3;
    Options options;
    std::string t1, t2, t3;
  } cases[] = {
      {"as stored", "A", "B[DV]", "", {}, "A", "B[DV]", ""},
      {"no box 3 after an empty box 2", "A", "", "E", {}, "A", "", ""},
      {"the storage form shows every box", "A", "", "E", {.form = 0}, "A", "", "E"},
      {"material symbols", "A(M)", "B(L)", "", {.symbols = 1}, "A" + kMMC, "B" + kLMC, ""},
      {"orientation and projection symbols", "A><", "P(P)25", "", {.symbols = 1},
       "A" + kOrientation, "P" + kProjected + "25", ""},
      {"no number object: the point stays", "A", "P(P)2.5", "B(L)[0.1]", {}, "A", "P(P)2.5",
       "B(L)[0.1]"},
  };
  for (const Case& c : cases) {
    RulesModel m("ISO", 4);
    // The format has a comma, yet "P(P)2.5" and "B(L)[0.1]" keep their points: without a number
    // object the separator is not applied to stored texts.
    FrameFormat(m.frame).decimalSeparator = u',';
    m.services->StoreBoxText(1, c.s1);
    m.services->StoreBoxText(2, c.s2);
    m.services->StoreBoxText(3, c.s3);
    const Shown shown = Display(m, c.options);
    EXPECT_EQ(shown.answer, S_OK) << c.what;
    EXPECT_EQ(shown.t1, c.t1) << c.what;
    EXPECT_EQ(shown.t2, c.t2) << c.what;
    EXPECT_EQ(shown.t3, c.t3) << c.what;
  }
}

TEST(DRFDisplayTexts, StoredTextsSeparatorOfTheNumberObject) {
  RulesModel m("ISO", 4);
  FrameFormat(m.frame).decimalSeparator = u',';
  m.services->StoreBoxText(1, "A.1");
  m.services->StoreBoxText(2, "P(P)2.5");
  m.services->StoreBoxText(3, "B(L)[0.1]");
  // Box 1 shows its stored text; the separator found in box 2 serves box 3.
  const Shown shown = Display(m, {.numberObject = true});
  EXPECT_EQ(shown.t1, "A.1");
  EXPECT_EQ(shown.t2, "P(P)2,5");
  EXPECT_EQ(shown.t3, "B(L)[0,1]");
  // The storage form leaves the texts alone.
  EXPECT_EQ(Display(m, {.numberObject = true, .form = 0}).t2, "P(P)2.5");
}

TEST(DRFDisplayTexts, StoredTextsProjectedValuesInTheFramesUnit) {
  RulesModel m("ISO", 4);
  kvrhost::ReferenceFrame* frame = m.builder.Frame(m.set, "A", "P(P)25", "");
  KVRIQDMDRFServices_var services = NewServices();
  services->InitWithTPS(frame);
  services->StoreBoxText(1, "A");
  services->StoreBoxText(2, "P(P)25");
  KVRUnicodeString t1, t2, t3;
  // The same unit as the set's: the value is left as written.
  services->GetBoxDisplayTexts(t1, t2, t3, nullptr, 0, 0, 0, 1);
  EXPECT_EQ(t2.ConvertToUTF8(), "P(P)25");
  // A frame in inches shows the projected length in inches.
  kvrhost::NumericalFormat& format = FrameFormat(frame);
  format.name = kvrhost::NumericalDisplayName("NUM.INCH");
  // 25 mm are 25 / 25.4 = 0.98425 inch, which three decimals bring to 0.984; the text leaves out
  // the zero before the point. The same services object shows the new unit at once, so the format
  // is read again at the later call.
  format.decimals = 3;
  services->GetBoxDisplayTexts(t1, t2, t3, nullptr, 0, 0, 0, 1);
  EXPECT_EQ(t2.ConvertToUTF8(), "P(P).984");
  // The storage form does not convert.
  services->GetBoxDisplayTexts(t1, t2, t3, nullptr, 0, 0, 0, 0);
  EXPECT_EQ(t2.ConvertToUTF8(), "P(P)25");
}

TEST(DRFDisplayTexts, NumberSeparatorsAndDisplayUnits) {
  RulesModel m;
  KVRTPSDRFServicesImpl& services = *m.Services();
  // In "1,2,5" the first comma alone becomes a point and the second stays. A blank and a slash are
  // changed as well, so "1 2/3" becomes "1.2.3", while the minus of an exponent is kept.
  struct Separators {
    const char* text;
    const char* normalised;
  } separators[] = {
      {"1,25", "1.25"}, {"1,2,5", "1.2,5"}, {"", ""},           {"1 2/3", "1.2.3"},
      {"1e-05", "1e-05"}, {"2,5e-05", "2.5e-05"}, {"0.25", "0.25"},
  };
  for (const Separators& c : separators) {
    KVRUnicodeString text(c.text);
    services.NormalizeNumberSeparators(text);
    EXPECT_EQ(text.ConvertToUTF8(), c.normalised) << c.text;
  }
  // All rows show the same length, 0.0254 m: 25.4 mm, 1 inch or 1/12 = 0.08333 foot. DEG, which is
  // no length unit, and an empty unit both fall back to millimetres.
  struct Unit {
    const char* unit;
    double shown;
  } units[] = {
      {"MM", 25.4}, {"METER", 0.0254}, {"CM", 2.54}, {"KM", 0.0000254},
      {"INCH", 1.0}, {"FOOT", 0.0833333}, {"DEG", 25.4}, {"", 25.4},
  };
  for (const Unit& c : units) {
    kvrhost::SetCurrentUnit("LENGTH", c.unit);
    EXPECT_NEAR(services.ConvertLengthToDisplayUnit(0.0254), c.shown, 1e-6) << c.unit;
  }
  // With knowledge unavailable the result is 0 and not the length in meters. This comes last
  // because the conversions above need it.
  kvrhost::SetKnowledgeAvailable(false);
  EXPECT_EQ(services.ConvertLengthToDisplayUnit(0.0254), 0.0);
}

// The collection flag adds the parentheses of "(E-E)", and the marks flag adds [CF] or the
// projected part. Mode 1 drops "(P)25" even with marks set. An unlabelled datum, a note and a
// frame give an empty text.
TEST(DRFDisplayTexts, DatumFeatureText) {
  RulesModel m;
  kvrhost::DatumAnnotation* unlabelled = m.builder.Datum(m.set, "");
  struct Case {
    const char* what;
    kvrhost::Annotation* datum;
    KVRBoolean collection, marks;
    unsigned int mode;
    const char* text;
  } cases[] = {
      {"a simple datum", m.A, 0, 1, 0, "A"},
      {"a collection", m.E, 0, 0, 0, "E-E"},
      {"a parenthesised collection", m.E, 1, 0, 0, "(E-E)"},
      {"a contacting feature", m.C, 0, 1, 0, "C[CF]"},
      {"a contacting feature without marks", m.C, 0, 0, 0, "C"},
      {"a projected datum", m.P, 0, 1, 0, "P(P)25"},
      {"a projected datum in mode 1", m.P, 0, 1, 1, "P"},
      {"projected values hidden", m.H, 0, 1, 0, "H"},
      {"no label", unlabelled, 0, 1, 0, ""},
      {"no datum", m.builder.Text(m.set, "NOTE"), 0, 1, 0, ""},
      {"a frame", m.frame, 0, 1, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(m.services
                  ->GetDatumFeatureText(RulesModel::Object(c.datum), c.collection, c.marks, c.mode)
                  .ConvertToUTF8(),
              c.text)
        << c.what;
  EXPECT_EQ(m.services->GetDatumFeatureText(KVRBaseUnknown_var(), 0, 1, 0).ConvertToUTF8(), "");
  // The value-text option of the implementation leaves out the projected mark.
  EXPECT_EQ(m.Services()->GetDatumFeatureText(RulesModel::Object(m.P), 0, 1, 0, 0).ConvertToUTF8(),
            "P25");
}

TEST(DRFDisplayTexts, UnicityTextsOfTheFramesOfASet) {
  // Below level 2 the frames' own texts are compared.
  RulesModel m("ISO", 1);
  kvrhost::ReferenceFrame* ab = m.builder.Frame(m.set, "A-B", "E", "");
  m.builder.Text(m.set, "NOTE");
  kvrhost::ReferenceFrame* ae = m.builder.Frame(m.set, "A", "", "E");
  KVRListValKVRUnicodeString texts;
  texts.Append(KVRUnicodeString("kept"));
  KVRITPSList_var frames;
  KVRCreateKVRITPSList(frames.OutTyped());
  EXPECT_EQ(m.services->GetUnicityTextsOfSet(static_cast<KVRITPS*>(m.A), texts, frames), S_OK);
  // The set is reached through one of its annotations, here the datum A. The note gives no text,
  // and the model's own frame comes first with "A". A frame's filled boxes are joined with "|", so
  // A, empty, E becomes "A|E".
  EXPECT_EQ(Texts(texts), (std::vector<std::string>{"kept", "A", "A-B|E", "A|E"}));
  ASSERT_EQ(frames->Size(), 3);
  // At counts from 0, so places 1 and 2 are the frames added here, in the order of their texts;
  // place 0 is left to the model's own frame.
  EXPECT_TRUE(KVRComCmp(frames->At(1).get(), static_cast<KVRITPS*>(ab)));
  EXPECT_TRUE(KVRComCmp(frames->At(2).get(), static_cast<KVRITPS*>(ae)));
  // Without a frame list.
  KVRListValKVRUnicodeString again;
  EXPECT_EQ(m.services->GetUnicityTextsOfSet(static_cast<KVRITPS*>(ab), again, nullptr), S_OK);
  EXPECT_EQ(again.Size(), 3);

  EXPECT_EQ(m.services->GetUnicityTextsOfSet(nullptr, again, nullptr), E_FAIL);
  kvrhost::Session::Current()->Faults().Fail(kvrhost::FaultPoint::SetList);
  EXPECT_EQ(m.services->GetUnicityTextsOfSet(static_cast<KVRITPS*>(ab), again, nullptr), E_FAIL);
  // Neither failure adds to the caller's list or empties it: it still holds the three texts of the
  // successful call.
  EXPECT_EQ(again.Size(), 3);
}

TEST(DRFDisplayTexts, BoxTextsOfAFrame) {
  RulesModel m("ISO", 4);
  kvrhost::ReferenceFrame* frame = m.builder.Frame(m.set, "A-B", "", "E");
  KVRUnicodeString t1("x"), t2("x"), t3("x"), unicity("x");
  // Without the flag the frame's own texts stand, whatever the level; the unicity text
  // skips the empty box 2, where the frame text would stop.
  EXPECT_EQ(m.services->GetBoxTextsOfDRF(static_cast<KVRITPS*>(frame), t1, t2, t3, unicity, 0),
            S_OK);
  EXPECT_EQ(t1.ConvertToUTF8() + "," + t2.ConvertToUTF8() + "," + t3.ConvertToUTF8(), "A-B,,E");
  EXPECT_EQ(unicity.ConvertToUTF8(), "A-B|E");

  EXPECT_EQ(m.services->GetBoxTextsOfDRF(nullptr, t1, t2, t3, unicity, 0), E_FAIL);
  EXPECT_EQ(unicity.ConvertToUTF8(), "A-B|E");
  // Not a frame: the outputs are emptied first.
  EXPECT_EQ(m.services->GetBoxTextsOfDRF(static_cast<KVRITPS*>(m.A), t1, t2, t3, unicity, 1),
            E_FAIL);
  EXPECT_EQ(unicity.ConvertToUTF8(), "");
  // Below level 2 the flag changes nothing.
  RulesModel low("ISO", 1);
  kvrhost::ReferenceFrame* old = low.builder.Frame(low.set, "A", "B", "");
  EXPECT_EQ(low.services->GetBoxTextsOfDRF(static_cast<KVRITPS*>(old), t1, t2, t3, unicity, 1),
            S_OK);
  EXPECT_EQ(unicity.ConvertToUTF8(), "A|B");
  // With the flag the frame is read by a new services object.
  kvrhost::Session::Current()->RemoveComponent(KVRComponentFamily::QDM, 68);
  EXPECT_EQ(m.services->GetBoxTextsOfDRF(static_cast<KVRITPS*>(frame), t1, t2, t3, unicity, 1),
            E_FAIL);
  EXPECT_EQ(unicity.ConvertToUTF8(), "");
}

TEST(DRFDisplayTexts, StoredTextOfABox) {
  RulesModel m("ISO", 4);
  m.services->StoreBoxText(2, "B[DV]");
  // These are the numbers just outside the range 1 to 3 and a negative one; each is refused with
  // the output untouched, and box 2 can still be read afterwards.
  for (int box : {0, 4, -1}) {
    KVRUnicodeString text("kept");
    EXPECT_EQ(m.services->GetBoxText(box, text), E_INVALIDARG) << box;
    EXPECT_EQ(text.ConvertToUTF8(), "kept") << box;
  }
  KVRUnicodeString text;
  EXPECT_EQ(m.services->GetBoxText(2, text), S_OK);
  EXPECT_EQ(text.ConvertToUTF8(), "B[DV]");
}
