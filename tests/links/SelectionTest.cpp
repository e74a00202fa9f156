// A picked face of a part becomes its RGE, its TTRS and its annotations: through the set's
// dynamic RGE manager, by comparing the part's RGE with the pick, through the RGE pointing at
// a picked cell, and by modeler tag in light sets.
#include "drafting/DraftingConnector.h"
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/AxisSystem.h"
#include "fixture/Session.h"
#include "geometry/BRepAccess.h"
#include "geometry/KVRMfFeaturizeModes.h"
#include "fixture/FaultPlan.h"
#include "vis/KVRPathElement.h"
#include "geometry/Face.h"
#include "om/KVRIUnknownList.h"
#include "services/KVRIQDMTTRSServices.h"
#include "services/KVRITPSTTRSServices.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMSet.h"
#include "transfer/KVRIQDMDynamicManagerForRGEs.h"
#include "tree/KVRIRGEGenerateZKBIds.h"
#include "ttrs/RGE.h"
#include "ttrs/TTRS.h"
#include "KVRTestSupport.h"
#include "LinkTestSupport.h"

#include <gtest/gtest.h>

using namespace kvrhost;

namespace {

constexpr IID kLightSet = KVR_IID("{66664499-6EA0-41CF-9582-10E11DE95351}");

std::vector<KVRBaseUnknown*> Impls(KVRIUnknownList* iList) {
  std::vector<KVRBaseUnknown*> impls;
  for (int i = 0; iList && i < iList->Size(); ++i)
    impls.push_back(MakeBaseUnknownVar(iList->At(i).get())->GetImpl());
  return impls;
}

// A bracket with datum A on Bottom, B on Left, the frame A|B on their combination and the
// flatness on Top; the editor shows the part.
class Selection : public ::testing::Test {
protected:
  Selection() {
    part = b.Part("Bracket");
    b.Activate(part.document);
    set = b.AnnotationSet(part, "ISO", 4);
    body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    a = TTRSBuilder::TTRS(set, {Face("Bottom")});
    left = TTRSBuilder::TTRS(set, {Face("Left")});
    top = TTRSBuilder::TTRS(set, {Face("Top")});
    ab = TTRSBuilder::Combine(set, a, left);
    datumA = b.Datum(set, "A");
    TTRSBuilder::SetTTRS(datumA, {a});
    frame = b.Frame(set, "A", "B", "");
    TTRSBuilder::SetTTRS(frame, {ab});
    flatness = b.Tolerance(set, Characteristic::Flatness, 0.05);
    TTRSBuilder::SetTTRS(flatness, {top});
    EXPECT_EQ(KVRTPSInstantiateComponent(1, services.Out()), S_OK);
  }
  kvrhost::Face* Face(const char* iName) { return body->FindFace(iName); }
  KVRBaseUnknown* RGEOf(const char* iFace) {
    return static_cast<Feature*>(TTRSBuilder::Container(part)->RGEOf(Face(iFace)));
  }
  // The B-rep access of a face, as a pick path ends on it.
  KVRBaseUnknown_var Access(const char* iFace) {
    KVRBaseUnknown_var access;
    access.Attach(static_cast<ModelObject*>(new BRepAccess(Face(iFace), nullptr)));
    return access;
  }
  KVRBaseUnknown* Cell(const char* iFace) { return static_cast<ModelObject*>(Face(iFace)); }
  std::vector<KVRBaseUnknown*> RGEOfSelection(KVRBaseUnknown* iSelected, HRESULT* oResult) {
    KVRIUnknownList_var rges;
    *oResult = services->GetTTRSFromSelection(iSelected, rges.OutTyped());
    return Impls(rges.get());
  }
  std::vector<std::string> AnnotationsOf(KVRBaseUnknown* iSelected, HRESULT* oResult) {
    KVRITPSList_var annotations;
    *oResult = services->GetTPSLinkedToTTRSOfObject(iSelected, annotations.OutTyped(), nullptr);
    return annotations ? Names(annotations.get()) : std::vector<std::string>{"<no list>"};
  }
  KVRIQDMDynamicManagerForRGEs_var Manager() {
    IUnknown_var manager;
    KVRIQDMSet_var(static_cast<KVRIQDMSet*>(set))->GetDynamicRGEManager(manager.OutTyped());
    return KVRIQDMDynamicManagerForRGEs_var(manager.get());
  }

  ModelBuilder b;
  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  TTRS *a = nullptr, *left = nullptr, *top = nullptr, *ab = nullptr;
  kvrhost::DatumAnnotation* datumA = nullptr;
  kvrhost::ReferenceFrame* frame = nullptr;
  kvrhost::ToleranceAnnotation* flatness = nullptr;
  KVRITPSTTRSServices_var services;
};

} // namespace

TEST_F(Selection, EveryRouteFindsTheRGEOfThePickedFace) {
  HRESULT hr = E_FAIL;
  // Through the set's manager, which fills its cache from the part's RGE.
  EXPECT_EQ(RGEOfSelection(Access("Bottom").get(), &hr),
            (std::vector<KVRBaseUnknown*>{RGEOf("Bottom")}));
  EXPECT_EQ(hr, S_OK);
  ASSERT_TRUE(Manager());
  EXPECT_EQ(Manager()->GetCacheSize(), 3);
  // By comparison when the set has no manager.
  set->NoRGEManager();
  EXPECT_FALSE(Manager());
  EXPECT_EQ(RGEOfSelection(Access("Top").get(), &hr), (std::vector<KVRBaseUnknown*>{RGEOf("Top")}));
  // A picked cell: the RGE pointing at it.
  EXPECT_EQ(RGEOfSelection(Cell("Left"), &hr), (std::vector<KVRBaseUnknown*>{RGEOf("Left")}));
  // A face without RGE.
  EXPECT_TRUE(RGEOfSelection(Access("Back").get(), &hr).empty());
  EXPECT_EQ(hr, S_OK);
}

TEST_F(Selection, AProductContextHasNoManagerAndCompares) {
  ProductRef assembly = b.Product("Bracket assembly");
  b.Instance(assembly, part, "Bracket.1");
  b.Activate(assembly.document);
  HRESULT hr = E_FAIL;
  EXPECT_EQ(RGEOfSelection(Access("Bottom").get(), &hr),
            (std::vector<KVRBaseUnknown*>{RGEOf("Bottom")}));
  ASSERT_TRUE(Manager());
  EXPECT_EQ(Manager()->GetCacheSize(), 0);
}

TEST_F(Selection, APartNotOpenedForEditingOffersNoRGE) {
  part.document->SetLoadMode("VisualizationMode");
  HRESULT hr = E_FAIL;
  EXPECT_TRUE(RGEOfSelection(Access("Bottom").get(), &hr).empty());
  EXPECT_EQ(hr, S_OK);
}

TEST_F(Selection, MissingComponentsOrObjectFail) {
  HRESULT hr = S_OK;
  RGEOfSelection(nullptr, &hr);
  EXPECT_EQ(hr, E_FAIL);
  for (int number : {23, 46}) {
    kvrhost::Session::Current()->RemoveComponent(KVRComponentFamily::QDM, number);
    KVRITPSTTRSServices_var fresh;
    ASSERT_EQ(KVRTPSInstantiateComponent(1, fresh.Out()), S_OK);
    KVRIUnknownList_var rges;
    EXPECT_EQ(fresh->GetTTRSFromSelection(Access("Bottom").get(), rges.OutTyped()), E_FAIL)
        << number;
  }
}

TEST_F(Selection, TheTTRSOfAPickAreThoseOnItsRGEThenThoseComposedOfThem) {
  KVRITTRSList_var ttrs;
  EXPECT_EQ(services->GetTTRSOfSelectedObject(Access("Bottom").get(), 1, ttrs.OutTyped(), nullptr),
            E_FAIL);
  ASSERT_EQ(services->GetTTRSOfSelectedObject(Access("Bottom").get(), 0, ttrs.OutTyped(), nullptr),
            S_OK);
  ASSERT_TRUE(ttrs);
  std::vector<KVRBaseUnknown*> found;
  for (int i = 0; i < ttrs->Size(); ++i)
    found.push_back(ttrs->At(i)->GetImpl());
  EXPECT_EQ(found, (std::vector<KVRBaseUnknown*>{static_cast<Feature*>(a),
                                                 static_cast<Feature*>(ab)}));
}

TEST_F(Selection, TheAnnotationsOfAPick) {
  HRESULT hr = E_FAIL;
  EXPECT_EQ(AnnotationsOf(Access("Bottom").get(), &hr),
            (std::vector<std::string>{NameOf(static_cast<Feature*>(datumA)),
                                      NameOf(static_cast<Feature*>(frame))}));
  EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(AnnotationsOf(Cell("Top"), &hr),
            (std::vector<std::string>{NameOf(static_cast<Feature*>(flatness))}));
  // No TTRS: the answer of the TTRS query, with the empty list made for the caller.
  EXPECT_TRUE(AnnotationsOf(Access("Back").get(), &hr).empty());
  EXPECT_EQ(hr, S_OK);
}

TEST_F(Selection, ATaggedCellAlsoFindsTheTTRSOfLightSets) {
  kvrhost::AnnotationSet* light = b.AnnotationSet(part, "ISO", 4);
  light->AddMarker(kLightSet);
  TTRS* lightBottom = TTRSBuilder::TTRS(light, {Face("Bottom")});
  // The cell's tag is its number in the body; the light TTRS's path ends with it.
  const int tag = Face("Bottom")->Number();
  KVRISpecAttrAccess_var attributes(RGEOf("Bottom"));
  KVRISpecAttrKey_var prefix, ids;
  prefix.Attach(attributes->GetAttrKey(KVRRGEZKBIdPartAttribute));
  ids.Attach(attributes->GetAttrKey(KVRRGEZKBIdAttribute));
  attributes->SetListInteger(prefix.get(), Ids({1, 2}));
  attributes->SetListInteger(ids.get(), Ids({tag}));
  KVRITTRSList_var ttrs;
  KVRRawCollint path = Ids({1, 2});
  ASSERT_EQ(services->GetTTRSOfSelectedObject(Access("Bottom").get(), 0, ttrs.OutTyped(), &path),
            S_OK);
  int lightCount = 0;
  for (int i = 0; i < ttrs->Size(); ++i)
    lightCount += ttrs->At(i)->GetImpl() == static_cast<Feature*>(lightBottom);
  // Once on the RGE, and once more by tag.
  EXPECT_EQ(lightCount, 2);
}

TEST_F(Selection, TheProductOfATTRSIsThatOfItsSet) {
  KVRIQDMTTRSServices_var qdm = services.get();
  KVRITTRS_var ttrs(static_cast<Feature*>(a));
  KVRIProduct_var product;
  EXPECT_EQ(qdm->GetRefProduct(nullptr, product.OutTyped()), E_FAIL);
  ASSERT_EQ(qdm->GetRefProduct(ttrs.get(), product.OutTyped()), S_OK);
  EXPECT_EQ(product->GetImpl(), static_cast<KVRBaseUnknown*>(part.product));
  // With the switch on, the first set of the TTRS's document answers; a document without sets
  // has none.
  kvrhost::Session::Current()->Project("No_QDM_TP_Q3J_Capability", 500, true);
  ASSERT_EQ(qdm->GetRefProduct(ttrs.get(), product.OutTyped()), S_OK);
  EXPECT_EQ(product->GetImpl(), static_cast<KVRBaseUnknown*>(part.product));
  PartRef bare = b.Part("Bare");
  Body* plate = TTRSBuilder::Geometry(bare).PrismaticBracket({10, 10, 2}, KVRMathPoint(0, 0, 0));
  kvrhost::AnnotationSet* bareSet = b.AnnotationSet(bare, "ISO", 4);
  KVRITTRS_var lone(static_cast<Feature*>(TTRSBuilder::TTRS(bareSet, {plate->FindFace("Top")})));
  bareSet->Delete();
  EXPECT_EQ(qdm->GetRefProduct(lone.get(), product.OutTyped()), E_FAIL);
}

TEST_F(Selection, ALinkOfTheProductApplicationNeedsNoGeometricSearch) {
  kvrhost::RGE* topRGE = TTRSBuilder::Container(part)->RGEOf(Face("Top"));
  KVRBaseUnknown_var access = Access("Back");
  TTRSBuilder::ProductLink(access.get(), topRGE);
  HRESULT hr = E_FAIL;
  EXPECT_EQ(RGEOfSelection(access.get(), &hr), (std::vector<KVRBaseUnknown*>{RGEOf("Top")}));
  EXPECT_EQ(hr, S_OK);
  // The manager was never asked.
  EXPECT_EQ(Manager()->GetCacheSize(), 0);
  // A linked cell also gets the RGE pointing at it, in front.
  TTRSBuilder::ProductLink(Cell("Left"), topRGE);
  EXPECT_EQ(RGEOfSelection(Cell("Left"), &hr),
            (std::vector<KVRBaseUnknown*>{RGEOf("Left"), RGEOf("Top")}));
  // Inserted geometry keeps the linked RGE only.
  Face("Left")->AddKindName("InsPoint");
  EXPECT_EQ(RGEOfSelection(Cell("Left"), &hr), (std::vector<KVRBaseUnknown*>{RGEOf("Top")}));
}

TEST_F(Selection, AFeatureLeafIsFeaturizedOnTheFeatureItWasSelectedIn) {
  KVRIQDMTTRSServices_var qdm = services.get();
  const unsigned int last = MfLastFeatureSupport, selecting = MfSelectingFeatureSupport;
  unsigned int mode = selecting | MfPermanentBody;
  EXPECT_EQ(qdm->AdaptFeaturizeMode(nullptr, mode), E_INVALIDARG);
  EXPECT_EQ(mode, selecting | MfPermanentBody);
  // A path without leaf still gets the last-feature bit.
  KVRPathElement_var path;
  path.Attach(new KVRPathElement);
  ASSERT_EQ(qdm->AdaptFeaturizeMode(path.get(), mode), S_OK);
  EXPECT_EQ(mode, last | MfPermanentBody);
  path->AddChildElement(static_cast<Feature*>(part.part));
  path->AddChildElement(Cell("Top"));
  ASSERT_EQ(qdm->AdaptFeaturizeMode(path.get(), mode), S_OK);
  EXPECT_EQ(mode, last | MfPermanentBody);
  path->RemoveLeafElement();
  ASSERT_EQ(qdm->AdaptFeaturizeMode(path.get(), mode), S_OK);
  EXPECT_EQ(mode, selecting | MfPermanentBody);
  // Without the associativity services the leaf is not classified.
  kvrhost::Session::Current()->Faults().Fail(FaultPoint::TTRSServices);
  ASSERT_EQ(qdm->AdaptFeaturizeMode(path.get(), mode), S_OK);
  EXPECT_EQ(mode, last | MfPermanentBody);
}

// A picked drafting connector leads to the feature it points at when that feature is a
// featurizable element: in the part through the set's manager; outside a part context the RGE
// on the picked connector come first, and without a manager those pointing at the feature.
TEST_F(Selection, APickedDraftingConnectorLeadsToTheFeatureItPointsAt) {
  Feature* axis = b.AxisSystem(part, KVRMathAxis(KVRMathPoint(0, 0, 0), KVRMathVector(1, 0, 0),
                                                 KVRMathVector(0, 1, 0), KVRMathVector(0, 0, 1)));
  ASSERT_TRUE(axis);
  axis->AddMarker(KVR_IID("{0DB7D528-5C0D-4F0E-A72F-A47E0A958A16}"));
  KVRBaseUnknown* onAxis = static_cast<Feature*>(TTRSBuilder::Container(part)->RGEOfSupport(axis));
  KVRBaseUnknown_var connector;
  connector.Attach(static_cast<Feature*>(new kvrhost::DraftingConnector(axis)));
  KVRBaseUnknown* onConnector =
      static_cast<Feature*>(TTRSBuilder::Container(part)->RGEOfSupport(connector.get()));
  ASSERT_TRUE(onAxis && onConnector);
  HRESULT hr = E_FAIL;
  EXPECT_EQ(RGEOfSelection(connector.get(), &hr), (std::vector<KVRBaseUnknown*>{onAxis}));
  EXPECT_EQ(hr, S_OK);
  ProductRef assembly = b.Product("Bracket assembly");
  b.Instance(assembly, part, "Bracket.1");
  b.Activate(assembly.document);
  EXPECT_EQ(RGEOfSelection(connector.get(), &hr), (std::vector<KVRBaseUnknown*>{onConnector}));
  // A connector to a feature that is no featurizable element stands for itself.
  KVRBaseUnknown_var toPart;
  toPart.Attach(
      static_cast<Feature*>(new kvrhost::DraftingConnector(static_cast<Feature*>(part.part))));
  KVRBaseUnknown* onToPart =
      static_cast<Feature*>(TTRSBuilder::Container(part)->RGEOfSupport(toPart.get()));
  EXPECT_EQ(RGEOfSelection(toPart.get(), &hr), (std::vector<KVRBaseUnknown*>{onToPart}));
}
