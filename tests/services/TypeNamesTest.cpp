// Type names, super-type names and icons of annotations, and the engineering symbols of notes.
#include "system/KVRMsgCatalog.h"
#include "ServicesFixture.h"

#include "../system/ResourceSandbox.h"
#include "drafting/KVRIDftAnnDataFromStd.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using kvrhost::AnnotationSet;

// Checks the type names, super-type names and icons that the services give for annotations, and
// the engineering symbols and symbol images they offer for a set's drafting standard. The
// parameterised test builds one annotation per case and compares three answers with the texts in
// the table. The other tests change the model, the catalog or the settings first, then look at
// both the result code and the output, since several failures must also empty the output or leave
// it alone.
struct NameCase {
  const char* what;
  // A function rather than a finished annotation, because the case table is evaluated when the
  // tests are registered, before a fixture with its builder and set exists.
  std::function<kvrhost::Annotation*(kvrhost::ModelBuilder&, AnnotationSet*)> make;
  const char* type;
  const char* superType;
  const char* icon;
};

class TypeNames : public ServicesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(TypeNames, NameSuperTypeAndIcon) {
  const NameCase& c = GetParam();
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  // The annotation is built in the fixture's own model, so each case starts from a new "Bracket"
  // part and a new ISO set.
  KVRITPS* tps = c.make(b, set);
  KVRIQDMServices_var services = QDMServices();
  KVRUnicodeString type, superType, icon;
  EXPECT_EQ(services->GetNLSType(tps, type), S_OK);
  EXPECT_EQ(type, KVRUnicodeString(c.type));
  EXPECT_EQ(services->GetNLSSuperType(tps, superType), S_OK);
  EXPECT_EQ(superType, KVRUnicodeString(c.superType));
  // The icon is asked of the TPS services, while both names come from the QDM services. Other
  // tests here ask the QDM services for icons too.
  EXPECT_EQ(TPSServices()->GetNLSIcon(tps, icon), S_OK);
  EXPECT_EQ(icon, KVRUnicodeString(c.icon));
}

using B = kvrhost::ModelBuilder;
// The last argument turns the field "what" into the end of the test's name, as in
// Kinds/TypeNames.NameSuperTypeAndIcon/datum. It must therefore be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TypeNames,
    ::testing::Values(
        NameCase{"datum", [](B& b, AnnotationSet* s) { return b.Datum(s, "A"); }, "Datum",
                 "Datum Element", "I_TPSDatum"},
        NameCase{"frame", [](B& b, AnnotationSet* s) { return b.Frame(s, "A", "B"); },
                 "Datum Reference Frame", "Datum Element", "I_TPSReferenceFrame"},
        NameCase{"position",
                 [](B& b, AnnotationSet* s) {
                   // A position tolerance is given relative to datums, so it gets a frame, made in
                   // the same set.
                   return b.Tolerance(s, kvrhost::Characteristic::Position, 0.1, b.Frame(s, "A"));
                 },
                 "Position", "Location Tolerance", "I_TPSPosition"},
        NameCase{"flatness",
                 [](B& b, AnnotationSet* s) {
                   // Flatness is a form tolerance and refers to no datum, so no frame is passed.
                   return b.Tolerance(s, kvrhost::Characteristic::Flatness, 0.05);
                 },
                 "Flatness", "Form Tolerance", "I_TPSFlatness"},
        NameCase{"dimension",
                 [](B& b, AnnotationSet* s) {
                   // For a dimension the type and the super-type have the same text, so this case
                   // cannot show a mix-up of the two.
                   return b.Dimension(s, kvrhost::DimensionKind::Diameter, 10);
                 },
                 "Dimension", "Dimension", "I_TPSDimension"},
        NameCase{"text", [](B& b, AnnotationSet* s) { return b.Text(s, "NOTE"); }, "Text",
                 "Non-Semantic Annotation", "I_TPSText"},
        NameCase{"capture", [](B& b, AnnotationSet* s) { return b.Capture(s, "Capture.1"); },
                 "Capture", "Non-Semantic Annotation", "I_TPSCapture"},
        NameCase{"view", [](B& b, AnnotationSet* s) { return b.View(s, "Front View"); },
                 "Annotation View", "Non-Semantic Annotation", "I_TPSView"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ServicesTest, UserTypeNameOfNoteObjectAttributes) {
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  KVRIQDMServices_var services = QDMServices();
  KVRUnicodeString type;
  // The third argument is the annotation's own type name. It is answered as it stands and wins
  // over the catalog's name of the type.
  EXPECT_EQ(services->GetNLSType(b.Noa(set, "4X M6", "Hole callout"), type), S_OK);
  EXPECT_EQ(type, KVRUnicodeString("Hole callout"));
  // An empty name of its own falls back to the catalog's name of the type.
  EXPECT_EQ(services->GetNLSType(b.Noa(set, "", ""), type), S_OK);
  EXPECT_EQ(type, KVRUnicodeString("Note Object Attribute"));
  // No name at all is a failure.
  EXPECT_EQ(services->GetNLSType(b.Noa(set, "", std::nullopt), type), E_FAIL);
}

TEST_F(ServicesTest, UnknownTypesFail) {
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  kvrhost::Annotation* unknown = b.Datum(set, "A");
  // The new type identifier has no name in the catalog, and std::nullopt leaves the annotation
  // without a super-type identifier. The two queries below thus fail and succeed independently.
  unknown->SetTypeIds(KVR_IID("{11111111-2222-3333-4444-555555555555}"), std::nullopt);
  kvrhost::Annotation* untyped = b.Datum(set, "B");
  // The object no longer answers for KVRITPSType, so the services cannot read an identifier from
  // it at all.
  untyped->Withhold(KVRITPSType::ClassIID);
  KVRIQDMServices_var services = QDMServices();
  // The text starts filled, so that the null check after the failed call proves that the output
  // was emptied and not just never written.
  KVRUnicodeString text("stale");
  EXPECT_EQ(services->GetNLSType(unknown, text), E_FAIL);
  EXPECT_TRUE(text.IsNull());
  // Without a super-type identifier the key is the bare "KVRTPS.", whose text the catalog has
  // for constructed geometry without a type name.
  EXPECT_EQ(services->GetNLSSuperType(unknown, text), S_OK);
  // Compared with the catalog's own answer instead of a literal, so the test holds whatever the
  // catalog's wording is.
  EXPECT_EQ(text, KVRMsgCatalog::BuildMessage("KVRTPS", "KVRTPS."));
  // Only failure is required here, not a certain code, unlike the untyped annotation below, which
  // must give E_FAIL.
  EXPECT_FAILED_HR(services->GetNLSIcon(static_cast<KVRITPS*>(unknown), text));
  EXPECT_TRUE(text.IsNull());
  EXPECT_EQ(services->GetNLSType(untyped, text), E_FAIL);
  EXPECT_EQ(services->GetNLSIcon(static_cast<KVRITPS*>(untyped), text), E_FAIL);
  EXPECT_EQ(services->GetNLSType(nullptr, text), E_FAIL);
}

TEST_F(ServicesTest, InformationNotesUseTheInfoIconOnly) {
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  kvrhost::NoteAnnotation* text = b.Text(set, "SEE NOTE 3");
  // The kind alone changes the icon: a text gives I_TPSText in the table above and I_TPSTextInfo
  // once it is an information note.
  text->SetKind(kvrhost::kInfoNoteKind);
  kvrhost::NoteAnnotation* noa = b.Noa(set, "x", "Callout");
  noa->SetKind(kvrhost::kInfoNoteKind);
  KVRIQDMServices_var services = QDMServices();
  // The same string serves both calls. It still holds I_TPSTextInfo when the second one fails, so
  // the final null check shows that a failure clears an earlier result.
  KVRUnicodeString icon;
  EXPECT_EQ(services->GetNLSIcon(static_cast<KVRITPS*>(text), icon), S_OK);
  EXPECT_EQ(icon, KVRUnicodeString("I_TPSTextInfo"));
  // The catalog has no information icon of this type, and the plain one is not taken.
  EXPECT_FAILED_HR(services->GetNLSIcon(static_cast<KVRITPS*>(noa), icon));
  EXPECT_TRUE(icon.IsNull());
}

// Built on the sandbox instead of ServicesTest because the test needs a message catalog of its
// own. It therefore makes its own builder and services.
class TypeKey : public ResourceSandbox {};

TEST_F(TypeKey, LeadingZerosOfEveryFieldStay) {
  // The key is the type identifier without braces and hyphens, in lower case, with every field at
  // full width: 8, 4, 4, 4 and 12 digits. The field 000F must stay "000f"; written as "f" it would
  // give a shorter key, and the lookup would miss this entry.
  WriteFile("msgcatalog/KVRTPS.msg",
            "KVRTPS.00ab0c0d000f00010a0b000000000001 = \"Zero padded\";\n");
  kvrhost::ModelBuilder b;
  AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  kvrhost::Annotation* datum = b.Datum(set, "A");
  datum->SetTypeIds(KVR_IID("{00AB0C0D-000F-0001-0A0B-000000000001}"), std::nullopt);
  KVRIQDMServices_var services;
  ASSERT_SUCCEEDED_HR(KVRQDMInstantiateComponent(56, services.Out()));
  KVRUnicodeString type;
  EXPECT_EQ(services->GetNLSType(datum, type), S_OK);
  EXPECT_EQ(type, KVRUnicodeString("Zero padded"));
}

// Two parallel lists: the character at a position belongs to the name at the same position,
// counted from 1.
struct Symbols {
  KVRListValKVRUnicodeString names, characters;
};

TEST_F(ServicesTest, SymbolsWithoutCharacterAreDropped) {
  AnnotationSet* iso = b.AnnotationSet(b.Part("A"), "ISO", 4);
  AnnotationSet* asme = b.AnnotationSet(b.Part("B"), "ASME", 7);
  KVRIQDMServices_var services = QDMServices();
  Symbols isoSymbols, asmeSymbols;
  ASSERT_EQ(services->GetListOfEngSymbolsForNotes(iso, isoSymbols.names, isoSymbols.characters),
            S_OK);
  ASSERT_EQ(services->GetListOfEngSymbolsForNotes(asme, asmeSymbols.names, asmeSymbols.characters),
            S_OK);
  EXPECT_EQ(isoSymbols.names.Size(), 11);
  EXPECT_EQ(isoSymbols.names[1], KVRUnicodeString("Diameter"));
  EXPECT_EQ(isoSymbols.characters[1], KVRUnicodeString(u"\u2300"));
  // ASME offers three symbols that the font has no character for.
  EXPECT_EQ(asmeSymbols.names.Size(), 10);
  // A symbol without a character must leave both lists. Dropped from one only, each later name
  // would stand beside the wrong character.
  EXPECT_EQ(asmeSymbols.characters.Size(), 10);
  // Positions start at 1, so 0 means that the name is not in the list.
  EXPECT_EQ(asmeSymbols.names.Locate(KVRUnicodeString("SpotFace")), 0);
  // The last entry is checked in both lists to show that name and character still match after the
  // dropped symbols.
  EXPECT_EQ(asmeSymbols.names[10], KVRUnicodeString("Arc"));
  EXPECT_EQ(asmeSymbols.characters[10], KVRUnicodeString(u"\u2312"));
}

TEST_F(ServicesTest, SymbolsWithoutStandardData) {
  AnnotationSet* bare = b.AnnotationSet(b.Part("A"), "ISO", 4);
  // Three ways to lack standard data: no drafting container, a standard that does not answer for
  // KVRIDftAnnDataFromStd, and a standard name that is not known.
  bare->RemoveDraftingContainer();
  AnnotationSet* noData = b.AnnotationSet(b.Part("B"), "ISO", 4);
  noData->GetDraftingContainerObject()->Standard("ISO")->Withhold(KVRIDftAnnDataFromStd::ClassIID);
  AnnotationSet* unknown = b.AnnotationSet(b.Part("C"), "NO_SUCH_STANDARD", 4);
  KVRIQDMServices_var services = QDMServices();
  for (AnnotationSet* set : {bare, noData, unknown}) {
    Symbols symbols;
    // An entry of the caller shows that the call succeeds without emptying the list: one name
    // stays, and no character is added.
    symbols.names.Append("kept");
    EXPECT_EQ(services->GetListOfEngSymbolsForNotes(set, symbols.names, symbols.characters), S_OK);
    EXPECT_EQ(symbols.names.Size(), 1);
    EXPECT_EQ(symbols.characters.Size(), 0);
  }
  Symbols symbols;
  EXPECT_EQ(services->GetListOfEngSymbolsForNotes(nullptr, symbols.names, symbols.characters),
            E_INVALIDARG);
}

// Receives one image and owns its bytes, which are released with delete[], so the buffer must come
// from new[]. Pass it by reference, as ImageOf does, because a copy would release the same bytes
// again.
struct Image {
  unsigned char* bytes = nullptr;
  unsigned int size = 0;
  // Neither 0 nor 1, the two values the tests expect, so a flag that was not written can be told
  // apart.
  KVRBoolean normal = 7;
  ~Image() { delete[] bytes; }
  std::string Text() const { return std::string(reinterpret_cast<char*>(bytes), size); }
};

// Asks for the services anew on each call and returns the image query's result code, so that
// failures can be compared directly.
HRESULT ImageOf(AnnotationSet* iSet, const char* iSymbol, Image& oImage) {
  KVRIQDMServices_var services;
  KVRQDMInstantiateComponent(56, services.Out());
  KVRUnicodeString name(iSymbol);
  return services->GetEngSymbolImage(iSet, name, oImage.bytes, oImage.size, oImage.normal);
}

TEST_F(ServicesTest, SymbolImageFollowsIconSize) {
  AnnotationSet* iso = b.AnnotationSet(b.Part("A"), "ISO", 4);   // base64 images
  AnnotationSet* asme = b.AnnotationSet(b.Part("B"), "ASME", 7); // images as their own text
  Image normal, raw;
  ASSERT_EQ(ImageOf(iso, "Diameter", normal), S_OK);
  EXPECT_EQ(normal.normal, 1);
  EXPECT_NE(normal.Text().find("width=\"16\""), std::string::npos) << normal.Text();
  // The character appears as a numeric reference to U+2300, the same code that the symbol list
  // gives for "Diameter".
  EXPECT_NE(normal.Text().find("&#x2300;"), std::string::npos);
  ASSERT_EQ(ImageOf(asme, "Diameter", raw), S_OK);
  // The two sets store their images differently, so equal texts show that the base64 form was
  // decoded.
  EXPECT_EQ(raw.Text(), normal.Text());

  // The setting decides both outputs: "large" gives flag 0 and a width of 32, where the run above
  // gave flag 1 and a width of 16.
  Session().Settings().Set("FrameGeneral", "IconSize", "large");
  Image large;
  ASSERT_EQ(ImageOf(iso, "Diameter", large), S_OK);
  EXPECT_EQ(large.normal, 0);
  EXPECT_NE(large.Text().find("width=\"32\""), std::string::npos);

  // Without the repository the flag is not written, and the caller's value chooses.
  Session().Settings().Remove("FrameGeneral");
  Image unwritten;
  // With the settings gone, this 0 is an input: it survives the call and selects the image of
  // width 32.
  unwritten.normal = 0;
  ASSERT_EQ(ImageOf(asme, "Depth", unwritten), S_OK);
  EXPECT_EQ(unwritten.normal, 0);
  EXPECT_NE(unwritten.Text().find("width=\"32\""), std::string::npos);
}

TEST_F(ServicesTest, SymbolImageFailures) {
  AnnotationSet* iso = b.AnnotationSet(b.Part("A"), "ISO", 4);
  AnnotationSet* bare = b.AnnotationSet(b.Part("B"), "ISO", 4);
  bare->RemoveDraftingContainer();
  AnnotationSet* noData = b.AnnotationSet(b.Part("C"), "ISO", 4);
  noData->GetDraftingContainerObject()->Standard("ISO")->Withhold(KVRIDftAnnDataFromStd::ClassIID);
  // One image serves all four calls, so the null check at the end covers each of them.
  Image image;
  EXPECT_EQ(ImageOf(iso, "SpotFace", image), E_FAIL);
  // The image query tells the two cases apart, E_FAIL without a container and E_NOINTERFACE
  // without the data interface, whereas the symbol list answers S_OK for both.
  EXPECT_EQ(ImageOf(bare, "Diameter", image), E_FAIL);
  EXPECT_EQ(ImageOf(noData, "Diameter", image), E_NOINTERFACE);
  EXPECT_EQ(ImageOf(nullptr, "Diameter", image), E_INVALIDARG);
  EXPECT_EQ(image.bytes, nullptr);
}

} // namespace
