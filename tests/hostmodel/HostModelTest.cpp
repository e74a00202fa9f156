// The host's model as the library reads it: feature attributes, the annotation-model
// manager (component 23), annotation types as interfaces, and small host services.
#include "tolerancing/KVRITPSDatumSimple.h"
#include "drafting/KVRDrwToleranceServices.h"
#include "fixture/ModelBuilder.h"
#include "product/KVRIProduct.h"
#include "system/KVRAllocString.h"
#include "system/KVRCodePage.h"
#include "fixture/ModelBuilderTTRS.h"
#include "tolerancing/KVRIQDMDatumSimple.h"
#include "tolerancing/KVRIQDMProjectedExtension.h"
#include "tolerancing/KVRITPSDatumSimple.h"
#include "tolerancing/KVRITPSDimVisu.h"
#include "tolerancing/KVRITPSDimensionValue.h"
#include "tolerancing/KVRITPSReferenceFrame.h"
#include "tolerancing/KVRITPSType.h"
#include "tolerancing/KVRIQDMDocument.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMServicesContainers.h"
#include "tolerancing/KVRITPSUserTypeName.h"
#include "common/KVRHandlerHelpers.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

// See tests/services/ServicesFixture.h: a false maybe-uninitialized report of g++ 12.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <cstring>
#include <memory>

namespace {

using kvrhost::ModelBuilder;

// Made without a version argument, the set still declares "StandardVersion" but gives it no value.
// The test follows one key through declared, valued and unset, then shows that keys belong to a
// single feature and that reads of the wrong type or index answer null.
TEST(Attributes, DeclaredValuatedAndTyped) {
  ModelBuilder b;
  kvrhost::AnnotationSet* unvalued = b.AnnotationSet(b.Part("A"), "ISO");
  KVRISpecAttrAccess_var access(static_cast<KVRISpecObject*>(unvalued));
  KVRISpecAttrKey_var key;
  // Attach takes over the reference that GetAttrKey hands out, without adding one of its own.
  key.Attach(access->GetAttrKey("StandardVersion"));
  ASSERT_TRUE(key);
  EXPECT_TRUE(access->IsValidKey(key));
  EXPECT_FALSE(access->TestAttributeValue(key));
  // An unvalued integer reads as 0, the same as a stored 0 would, so only TestAttributeValue tells
  // the two apart.
  EXPECT_EQ(access->GetInteger(key), 0);
  EXPECT_EQ(access->GetAttrKey("NoSuchAttribute"), nullptr);

  EXPECT_EQ(access->SetInteger(key, 5), S_OK);
  EXPECT_TRUE(access->TestAttributeValue(key));
  EXPECT_EQ(access->GetInteger(key), 5);
  EXPECT_EQ(access->SetString(key, "five"), E_FAIL); // declared as an integer
  // Unset takes away the value but not the declaration: the key stays usable and the attribute is
  // back in its first state.
  EXPECT_EQ(access->Unset(key), S_OK);
  EXPECT_FALSE(access->TestAttributeValue(key));

  // A key of another feature is not this feature's.
  kvrhost::AnnotationSet* other = b.AnnotationSet(b.Part("B"), "ISO", 3);
  // The other set has an attribute of the same name, even a valued one, yet the key is refused for
  // both checking and writing. A key is tied to the feature it came from, not to the attribute
  // name, so callers must fetch one per feature.
  KVRISpecAttrAccess_var otherAccess(static_cast<KVRISpecObject*>(other));
  EXPECT_FALSE(otherAccess->IsValidKey(key));
  EXPECT_EQ(otherAccess->SetInteger(key, 1), E_FAIL);

  other->Attributes().Set("Labels", kvrhost::AttributeType::TextList,
                          std::vector<KVRUnicodeString>{"A", "B"});
  KVRISpecAttrKey_var labels;
  labels.Attach(otherAccess->GetAttrKey("Labels"));
  // List attributes are indexed from 1: of the two labels, index 2 gives "B" and index 3 is
  // already past the end, which gives a null string instead of an error.
  EXPECT_EQ(otherAccess->GetString(labels, 2), KVRUnicodeString("B"));
  EXPECT_TRUE(otherAccess->GetString(labels, 3).IsNull());
  // The caller owns the returned list, so a unique_ptr holds it. Asking for a text list as
  // integers gives a null pointer, not an empty list.
  std::unique_ptr<KVRListValKVRUnicodeString> list(otherAccess->GetListString(labels));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Size(), 2);
  EXPECT_EQ(otherAccess->GetListInteger(labels), nullptr);
}

// Fetches the component anew at each call, so no test keeps a manager from another one. The
// failure check is not fatal here, because a fatal gtest assertion cannot be used in a function
// that returns a value.
KVRIQDMServicesContainers_var Manager() {
  KVRIQDMServicesContainers_var manager;
  EXPECT_SUCCEEDED_HR(KVRQDMInstantiateComponent(23, manager.Out()));
  return manager;
}

// Drops the result code and returns only the product, so a failed lookup shows up as a pointer
// mismatch in the caller. The code itself is checked where a null object is passed.
KVRBaseUnknown_var ProductOf(KVRBaseUnknown* iObject) {
  KVRBaseUnknown_var product;
  Manager()->GetProductOfObject(iObject, product.OutTyped());
  return product;
}

TEST(AnnotationModelManager, ProductsSetsAndContainers) {
  ModelBuilder b;
  kvrhost::PartRef part = b.Part("Bracket");
  kvrhost::AnnotationSet* set = b.AnnotationSet(part, "ISO", 4);
  kvrhost::Annotation* datum = b.Datum(set, "A");
  kvrhost::ProductRef assembly = b.Product("Assembly");
  kvrhost::ProductInstance* instance = b.Instance(assembly, part, "Bracket.1");
  kvrhost::AnnotationSet* assemblySet = b.AnnotationSet(assembly, "ASME", 7);
  // Held as the base pointer because the checks below compare raw addresses: both sides must be
  // the same base type. The casts in the calls likewise choose through which interface of the
  // object the base is reached.
  KVRBaseUnknown* partProduct = part.product;

  // Position 11: the product an object belongs to.
  EXPECT_EQ(ProductOf(static_cast<KVRITPS*>(datum)).get(), partProduct);
  EXPECT_EQ(ProductOf(static_cast<KVRIQDMSet*>(set)).get(), partProduct);
  EXPECT_EQ(ProductOf(static_cast<KVRISpecObject*>(part.part)).get(), partProduct);
  EXPECT_EQ(ProductOf(part.document).get(), partProduct);
  // An instance belongs to the assembly that contains it, not to the part it places: "Bracket.1"
  // gives the assembly's product, though its reference is the bracket.
  EXPECT_EQ(ProductOf(static_cast<KVRIProduct*>(instance)).get(),
            static_cast<KVRBaseUnknown*>(assembly.product));
  EXPECT_EQ(ProductOf(static_cast<KVRIQDMSet*>(assemblySet)).get(),
            static_cast<KVRBaseUnknown*>(assembly.product));
  KVRBaseUnknown_var none;
  EXPECT_EQ(Manager()->GetProductOfObject(nullptr, none.OutTyped()), E_INVALIDARG);

  // Position 1: the current product is the editor document's root product.
  KVRBaseUnknown_var current;
  // The assembly was built after the part, yet the part's product is still current: building a
  // document does not move the editor, only Activate below does.
  ASSERT_EQ(Manager()->GetCurrentProduct(current.OutTyped(), 0), S_OK);
  EXPECT_EQ(current.get(), partProduct);
  b.Activate(assembly.document);
  ASSERT_EQ(Manager()->GetCurrentProduct(current.OutTyped(), 0), S_OK);
  EXPECT_TRUE(KVRIProduct_var(current));
  EXPECT_EQ(current.get(), static_cast<KVRBaseUnknown*>(assembly.product));
  kvrhost::Session::Current()->CurrentEditor().Clear();
  // The variable still held the assembly's product from the call before, so finding it empty shows
  // that a failure leaves no stale product behind.
  EXPECT_EQ(Manager()->GetCurrentProduct(current.OutTyped(), 0), E_FAIL);
  EXPECT_FALSE(current);

  // Position 3: the set of a product, of a part's product through an instance, or none.
  KVRBaseUnknown_var found;
  ASSERT_EQ(Manager()->GetSetOfProduct(partProduct, 1, found.OutTyped(), nullptr), S_OK);
  EXPECT_TRUE(KVRComCmp(found, static_cast<KVRIQDMSet*>(set)));
  EXPECT_TRUE(KVRITPSSet_var(found));
  // The assembly has a set of its own, the ASME one, so getting the part's ISO set proves that the
  // search goes through the instance to its reference and not up to its father.
  ASSERT_EQ(
      Manager()->GetSetOfProduct(static_cast<KVRIProduct*>(instance), 0, found.OutTyped(), nullptr),
      S_OK);
  EXPECT_TRUE(KVRComCmp(found, static_cast<KVRIQDMSet*>(set)));
  kvrhost::PartRef bare = b.Part("Bare");
  // A product without a set is a failure, not a success with a null set, and the set found before
  // is cleared from the output.
  EXPECT_EQ(Manager()->GetSetOfProduct(bare.product, 1, found.OutTyped(), nullptr), E_FAIL);
  EXPECT_FALSE(found);

  // Position 9: the annotation container of a document or of a product's document.
  KVRBaseUnknown_var container, fromProduct;
  // Starts at 0 so that the 1 below must come from the call; the failing call later starts from
  // that 1 and must write 0. The flag is optional, as the call with a null pointer in its place
  // shows.
  KVRBoolean flag = 0;
  ASSERT_EQ(Manager()->GetAnnotationContainer(part.document, container.OutTyped(), &flag), S_OK);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(Manager()->GetAnnotationContainer(partProduct, fromProduct.OutTyped(), nullptr), S_OK);
  EXPECT_EQ(container.get(), fromProduct.get());
  // Neither a document nor a product: no container, and the flag says so.
  ASSERT_EQ(Manager()->GetAnnotationContainer(nullptr, container.OutTyped(), &flag), E_FAIL);
  EXPECT_FALSE(container);
  EXPECT_EQ(flag, 0);
}

TEST(DocumentAnnotations, SetListsOfADocumentAndOfAProduct) {
  ModelBuilder b;
  // Three sets that differ only in kind; the first keeps the kind it was built with, which the
  // list counts as regular.
  kvrhost::PartRef part = b.Part("Bracket");
  kvrhost::AnnotationSet* regular = b.AnnotationSet(part, "ISO", 4);
  kvrhost::AnnotationSet* light = b.AnnotationSet(part, "ISO", 4);
  light->SetKind(kvrhost::SetKind::Light);
  kvrhost::AnnotationSet* result = b.AnnotationSet(part, "ISO", 4);
  result->SetKind(kvrhost::SetKind::Result);
  auto document = KVRQueryVar<KVRIQDMDocument>(part.document);
  ASSERT_TRUE(document);

  KVRITPSList_var sets;
  ASSERT_EQ(document->GetSetList(sets.OutTyped(), KVRQDMRegularSets, 0, 0, 0), S_OK);
  ASSERT_EQ(sets->Size(), 1); // the light and the result sets are left out
  EXPECT_TRUE(KVRComCmp(sets->At(0), static_cast<KVRIQDMSet*>(regular)));
  ASSERT_EQ(document->GetSetList(sets.OutTyped(), KVRQDMAllSets, 0, 0, 0), S_OK);
  // Sets come in the order they were built, and this list counts from 0, unlike the attribute
  // lists, which count from 1.
  ASSERT_EQ(sets->Size(), 3);
  EXPECT_TRUE(KVRComCmp(sets->At(1), static_cast<KVRIQDMSet*>(light)));
  EXPECT_TRUE(KVRComCmp(sets->At(2), static_cast<KVRIQDMSet*>(result)));
  // 2 matches neither of the two selections used above. The list variable held three sets before,
  // so it must have been emptied by the refused call.
  EXPECT_EQ(document->GetSetList(sets.OutTyped(), 2, 0, 0, 0), E_INVALIDARG);
  EXPECT_FALSE(sets);
  EXPECT_EQ(document->GetSetList(nullptr, KVRQDMAllSets, 0, 0, 0), E_INVALIDARG);

  // A product lists the sets of its document made for it.
  auto access = KVRQueryVar<KVRIQDMAnnotationSetAccess>(part.product);
  ASSERT_TRUE(access);
  KVRIUnknownList_var productSets;
  ASSERT_EQ(access->GetSetList(productSets.OutTyped(), KVRQDMAllSets, 0, 0, 0), S_OK);
  EXPECT_EQ(productSets->Size(), 3);
}

TEST(AnnotationModelManager, RemovedForASession) {
  // Removal acts on the current session: the same request that Manager() makes successfully now
  // fails and leaves the output empty.
  kvrhost::Session::Current()->RemoveComponent(KVRComponentFamily::QDM, 23);
  KVRIQDMServicesContainers_var manager;
  EXPECT_FAILED_HR(KVRQDMInstantiateComponent(23, manager.Out()));
  EXPECT_FALSE(manager);
}

TEST(Annotations, TypeIdentifiersAnswerWithoutShadowingRealInterfaces) {
  ModelBuilder b;
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  kvrhost::Annotation* target = b.Target(set, "A1");
  IUnknown_var marker;
  // The identifier is asked for directly and received as a plain IUnknown, since all that matters
  // is that the answer is the same object. KVRComCmp compares identities, so the two pointers may
  // be of different interfaces.
  EXPECT_EQ(target->QueryInterface(KVR_IID("{75A60F96-4006-11D3-A92C-006094B99C4B}"), marker.Out()),
            S_OK);
  EXPECT_TRUE(KVRComCmp(marker, static_cast<KVRITPS*>(target)));
  // A datum's type identifier is the datum interface itself.
  kvrhost::Annotation* datum = b.Datum(set, "A");
  KVRITPSDatumSimple_var datumItf(static_cast<KVRITPS*>(datum));
  ASSERT_TRUE(datumItf);
  EXPECT_TRUE(KVRComCmp(datumItf, static_cast<KVRITPS*>(datum)));
  EXPECT_FAILED_HR(
      set->QueryInterface(KVR_IID("{F4A2D394-3DDC-11D3-A929-006094B99C4B}"), marker.Out()));
  // The type identifier of note object attributes is also their user-type-name interface.
  kvrhost::NoteAnnotation* noa = b.Noa(set, "x", "Callout");
  KVRITPSUserTypeName_var userType(static_cast<KVRITPS*>(noa));
  ASSERT_TRUE(userType);
  // The name is allocated by the call and must be given back with KVRFreeWideString, not with
  // delete or free.
  wchar_t* name = nullptr;
  EXPECT_EQ(userType->GetUserTypeName(&name), S_OK);
  EXPECT_EQ(std::wcscmp(name, L"Callout"), 0);
  KVRFreeWideString(name);
  // Other notes do not answer it.
  EXPECT_FALSE(KVRITPSUserTypeName_var(static_cast<KVRITPS*>(b.Text(set, "t"))));
}

// A datum answers its datum and type interfaces until it withholds one or is deleted, and
// hands out its label as written, in ASCII or not, short or long.
TEST(Annotations, DatumInterfacesFollowWithholdingAndDeletionAndLabelsKeepTheirText) {
  ModelBuilder b;
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  kvrhost::DatumAnnotation* longLabel = b.Datum(set, "Q12345678901234567890");
  kvrhost::DatumAnnotation* accented = b.Datum(set, "\u00C91");
  const struct {
    kvrhost::DatumAnnotation* datum;
    const wchar_t* label;
  } cases[] = {{longLabel, L"Q12345678901234567890"}, {accented, L"\u00C91"}};
  for (const auto& c : cases) {
    KVRIQDMDatumSimple_var simple(static_cast<KVRITPS*>(c.datum));
    ASSERT_TRUE(simple);
    EXPECT_TRUE(KVRITPSType_var(static_cast<KVRITPS*>(c.datum)));
    wchar_t* label = nullptr;
    ASSERT_EQ(simple->GetLabel(&label), S_OK);
    EXPECT_EQ(std::wcscmp(label, c.label), 0);
    KVRFreeWideString(label);
  }
  // Each datum withholds the interface that the other one keeps, so the four checks show that
  // withholding affects one interface on one object and nothing else.
  longLabel->Withhold(KVRITPSType::ClassIID);
  accented->Withhold(KVRIQDMDatumSimple::ClassIID);
  EXPECT_FALSE(KVRITPSType_var(static_cast<KVRITPS*>(longLabel)));
  EXPECT_TRUE(KVRIQDMDatumSimple_var(static_cast<KVRITPS*>(longLabel)));
  EXPECT_FALSE(KVRIQDMDatumSimple_var(static_cast<KVRITPS*>(accented)));
  EXPECT_TRUE(KVRITPSType_var(static_cast<KVRITPS*>(accented)));
  // This datum still answered its type interface on the line above, having withheld only the other
  // one, so the refusal below comes from the deletion.
  accented->Delete();
  EXPECT_FALSE(KVRITPSType_var(static_cast<KVRITPS*>(accented)));
}

TEST(Annotations, K1GenerationIsToldByTheLifeCycleImplementation) {
  ModelBuilder b;
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  kvrhost::Annotation* datum = b.Datum(set, "A");
  LifeCycleObject_var lifeCycle(static_cast<KVRITPS*>(datum));
  ASSERT_TRUE(lifeCycle);
  EXPECT_FALSE(lifeCycle->GetImpl()->IsAKindOf("KVRElement"));
  // The life cycle pointer was obtained before the mark. Asking it for its implementation again
  // must show the change, so the answer cannot be fixed when the interface is queried.
  datum->MarkK1();
  EXPECT_TRUE(lifeCycle->GetImpl()->IsAKindOf("KVRElement"));
}

TEST(DraftingToleranceServices, IsoFits) {
  struct Case {
    double size;
    const char* letter;
    const char* grade;
    HRESULT hr;
    double upper, lower;
  };
  // Sizes and deviations are in millimetres. The upper bound of a size range belongs to it: 3 with
  // h6 gives -0.006, while 3.01 falls in the next range and gives -0.008. JS splits the tolerance
  // evenly, so 0.16 for grade 11 at 50 becomes plus and minus 0.08. Failing rows cover a size of 0
  // or above 500, a grade that is too high or has trailing text, and an unsupported letter.
  const Case cases[] = {{25, "H", "7", S_OK, 0.021, 0},    {3, "h", "6", S_OK, 0, -0.006},
                        {3.01, "h", "6", S_OK, 0, -0.008}, {50, "JS", "11", S_OK, 0.08, -0.08},
                        {500, "H", "9", S_OK, 0.155, 0},   {501, "H", "9", E_FAIL, 1, 1},
                        {0, "H", "7", E_FAIL, 1, 1},       {25, "H", "12", E_FAIL, 1, 1},
                        {25, "H", "7x", E_FAIL, 1, 1},     {25, "K", "7", E_FAIL, 1, 1}};
  for (const Case& c : cases) {
    // 1 is a marker that no successful row produces. Failing rows expect it back, which proves
    // that the outputs are left untouched on failure.
    double upper = 1, lower = 1;
    EXPECT_EQ(KVRDrwToleranceServices::ConvertTolerance(c.size, c.letter, c.grade, upper, lower),
              c.hr)
        << c.size << c.letter << c.grade;
    EXPECT_DOUBLE_EQ(upper, c.upper);
    EXPECT_DOUBLE_EQ(lower, c.lower);
  }
  double upper = 1, lower = 1;
  EXPECT_EQ(KVRDrwToleranceServices::ConvertTolerance(25, nullptr, "7", upper, lower), E_FAIL);
  EXPECT_EQ(KVRDrwToleranceServices::ConvertTolerance(25, "H", nullptr, upper, lower), E_FAIL);
  EXPECT_DOUBLE_EQ(upper, 1);
  EXPECT_DOUBLE_EQ(lower, 1);
}

TEST(CodePage, Base64) {
  // The lengths 0, 1, 2, 3, 4 and 6 cover each remainder modulo 3, and so each amount of padding,
  // as well as empty input.
  const char* texts[] = {"", "f", "fo", "foo", "foob", "<svg/>"};
  for (const char* text : texts) {
    const std::string encoded = KVRCodePage::ConvertToBase64(
        reinterpret_cast<const unsigned char*>(text), static_cast<unsigned>(std::strlen(text)));
    unsigned char* bytes = nullptr;
    unsigned int size = 0;
    ASSERT_EQ(KVRCodePage::ConvertFromBase64(encoded.c_str(), bytes, size), S_OK) << encoded;
    // The text is rebuilt from the returned size, without relying on a terminating zero. The
    // buffer belongs to the caller and is released with delete[].
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), size), text);
    delete[] bytes;
  }
  // A fixed value guards against an encoder and decoder that are wrong in the same way. The 16
  // bits of "fo" split into 25, 38 and, filled up with two zero bits, 60: Z, m and 8, then one
  // padding sign.
  EXPECT_EQ(KVRCodePage::ConvertToBase64(reinterpret_cast<const unsigned char*>("fo"), 2), "Zm8=");
  // In order: a length that is not a multiple of four, padding in the middle, a character outside
  // the alphabet, nothing but padding, and data after padding.
  for (const char* bad : {"Zm8", "Z=m8", "Zm9v!A==", "====", "Zg=a"}) {
    // A non-null pointer that is never dereferenced and a non-zero size, so that null and 0
    // afterwards must have been written by the failing call.
    unsigned char* bytes = reinterpret_cast<unsigned char*>(1);
    unsigned int size = 5;
    EXPECT_EQ(KVRCodePage::ConvertFromBase64(bad, bytes, size), E_FAIL) << bad;
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(size, 0u);
  }
}

} // namespace

TEST(Annotations, FrameTextsDatumFlagsAndDimensionVisualisation) {
  ModelBuilder b;
  kvrhost::PartRef part = b.Part("Bracket");
  kvrhost::AnnotationSet* set = b.AnnotationSet(part, "ISO", 4);
  // Only two of the three boxes are filled. The third comes back as an empty string, not as null,
  // so callers can read and free all three alike.
  KVRITPSReferenceFrame_var frame(static_cast<KVRITPS*>(b.Frame(set, "A", "B(M)")));
  ASSERT_TRUE(frame);
  wchar_t *t1 = nullptr, *t2 = nullptr, *t3 = nullptr;
  ASSERT_EQ(frame->GetBoxTexts(&t1, &t2, &t3), S_OK);
  EXPECT_STREQ(t1, L"A");
  EXPECT_STREQ(t2, L"B(M)");
  EXPECT_STREQ(t3, L"");
  for (wchar_t* text : {t1, t2, t3})
    KVRFreeWideString(text);
  EXPECT_EQ(frame->Reserved6(), E_NOTIMPL);

  kvrhost::DatumAnnotation* datum = b.Datum(set, "P");
  datum->Projected(25.0).HideProjectedValues().TheoreticalSize(false, true);
  KVRIQDMDatumSimple_var simple(static_cast<KVRITPS*>(datum));
  // Both flags start at the opposite of what is expected, so the check fails if the call leaves
  // either one unwritten.
  KVRBoolean first = 1, second = 0;
  ASSERT_EQ(simple->GetTheoreticalSizeFlags(&first, &second), S_OK);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  KVRIQDMProjectedExtension_var extension(simple);
  // Starts as "x" so that a null string can only come from the call. Hiding the values empties the
  // text alone: the datum still reports itself as projected below.
  KVRUnicodeString values("x");
  extension->GetText(1, nullptr, values);
  EXPECT_TRUE(values.IsNull());
  KVRBoolean projected = 0;
  extension->IsProjected(&projected);
  EXPECT_EQ(projected, 1);
  // "Type" is declared and unvalued until given.
  KVRISpecAttrAccess_var attributes(simple);
  KVRISpecAttrKey_var key;
  key.Attach(attributes->GetAttrKey("Type"));
  ASSERT_TRUE(key);
  EXPECT_EQ(attributes->TestAttributeValue(key), 0);
  // The key was fetched before the value was given, and the same key then sees it, so keys read
  // the live attribute and not a snapshot.
  datum->Type(2);
  EXPECT_EQ(attributes->TestAttributeValue(key), 1);
  EXPECT_EQ(attributes->GetInteger(key), 2);

  // Every annotation answers the dimension-value interface; only a dimension given a
  // visualisation answers KVRITPSDimVisu.
  kvrhost::Annotation* plain = b.Dimension(set, kvrhost::DimensionKind::Diameter, 10);
  kvrhost::Annotation* shown =
      &b.Dimension(set, kvrhost::DimensionKind::Diameter, 10)->Visualisation(true);
  // The datum is cast because a braced list in a range-for needs a single element type, and the
  // datum's own pointer type differs from that of the other two.
  for (kvrhost::Annotation* annotation : {static_cast<kvrhost::Annotation*>(datum), plain, shown})
    EXPECT_TRUE(KVRITPSDimensionValue_var(static_cast<KVRITPS*>(annotation)));
  EXPECT_FALSE(KVRITPSDimVisu_var(static_cast<KVRITPS*>(plain)));
  EXPECT_TRUE(KVRITPSDimVisu_var(static_cast<KVRITPS*>(shown)));
}

TEST(Annotations, FeaturesListTheObjectsLinkedToThem) {
  ModelBuilder b;
  kvrhost::PartRef part = b.Part("Bracket");
  kvrhost::AnnotationSet* set = b.AnnotationSet(part, "ISO", 4);
  kvrhost::GeometryBuilder g = kvrhost::TTRSBuilder::Geometry(part);
  kvrhost::Body* body = g.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
  // Each TTRS stands on one face of the same body. Both annotations are linked to the top one
  // first, which leaves the bottom one without links for the null checks.
  kvrhost::TTRS* top = kvrhost::TTRSBuilder::TTRS(set, {body->FindFace("Top")});
  kvrhost::TTRS* bottom = kvrhost::TTRSBuilder::TTRS(set, {body->FindFace("Bottom")});
  kvrhost::DatumAnnotation* datum = b.Datum(set, "A");
  kvrhost::Annotation* dimension = b.Dimension(set, kvrhost::DimensionKind::Distance, 10);
  kvrhost::TTRSBuilder::SetTTRS(datum, {top});
  kvrhost::TTRSBuilder::SetTTRS(dimension, {top});
  KVRISpecAttrAccess_var attributes(static_cast<KVRITTRS*>(top));
  // The interface acts as a filter on the linked objects. The datum passes it too, because every
  // annotation answers the dimension-value interface. The caller owns the list, which counts from
  // 1 and here follows the order in which the links were made.
  std::unique_ptr<KVRListValKVRBaseUnknown_var> pointing(
      attributes->GetPointingObjects(KVRITPSDimensionValue::ClassIID, 0, 0));
  ASSERT_TRUE(pointing);
  ASSERT_EQ(pointing->Size(), 2);
  EXPECT_TRUE(KVRComCmp((*pointing)[1], static_cast<KVRITPS*>(datum)));
  EXPECT_TRUE(KVRComCmp((*pointing)[2], static_cast<KVRITPS*>(dimension)));
  // Nothing points at the other TTRS nor at an annotation.
  KVRISpecAttrAccess_var unused(static_cast<KVRITTRS*>(bottom));
  // With nothing pointing at the feature the result is null, not an empty list, so callers must
  // test the pointer before asking for the size.
  EXPECT_EQ(unused->GetPointingObjects(KVRITPSDimensionValue::ClassIID, 0, 0), nullptr);
  KVRISpecAttrAccess_var annotation(static_cast<KVRITPS*>(datum));
  EXPECT_EQ(annotation->GetPointingObjects(KVRITPSDimensionValue::ClassIID, 0, 0), nullptr);
  // An annotation moved to another TTRS stops pointing at the first one.
  kvrhost::TTRSBuilder::SetTTRS(datum, {bottom});
  // The links are searched again at each call, while a list already returned is a separate object
  // that reset frees. With the datum gone, the dimension moves from position 2 to 1.
  pointing.reset(attributes->GetPointingObjects(KVRITPSDimensionValue::ClassIID, 0, 0));
  ASSERT_TRUE(pointing);
  ASSERT_EQ(pointing->Size(), 1);
  EXPECT_TRUE(KVRComCmp((*pointing)[1], static_cast<KVRITPS*>(dimension)));
  pointing.reset(unused->GetPointingObjects(KVRITPSDimensionValue::ClassIID, 0, 0));
  ASSERT_TRUE(pointing);
  EXPECT_EQ(pointing->Size(), 1);
  // Any feature answers: the RGE of the top face is pointed at by its TTRS, which only the
  // TTRS interface finds.
  KVRISpecAttrAccess_var rge(static_cast<kvrhost::Feature*>(
      kvrhost::TTRSBuilder::Container(part)->RGEOf(body->FindFace("Top"))));
  pointing.reset(rge->GetPointingObjects(KVRITTRS::ClassIID, 0, 0));
  ASSERT_TRUE(pointing);
  ASSERT_EQ(pointing->Size(), 1);
  EXPECT_TRUE(KVRComCmp((*pointing)[1], static_cast<KVRITTRS*>(top)));
  // Only direct links count: the dimension still points at the TTRS, which points at this RGE, but
  // the chain is not followed.
  EXPECT_EQ(rge->GetPointingObjects(KVRITPSDimensionValue::ClassIID, 0, 0), nullptr);
}
