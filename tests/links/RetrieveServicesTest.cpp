// The retrieve services: registration, the features of annotations and TTRS, and the
// annotations of a face through the TTRS set of its part.
#include "feature/KVRIDescendants.h"
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/Face.h"
#include "om/KVRICreateInstance.h"
#include "om/KVRInstantiateComponent.h"
#include "om/KVRIUnknownList.h"
#include "services/KVRIQDMRetrieveServices.h"
#include "services/KVRITPSRetrieveServices.h"
#include "services/KVRTPSRetrieveServices.h"
#include "ttrs/TTRSContainer.h"
#include "ttrs/TTRSSet.h"
#include "tolerancing/KVRITPSDimVisu.h"
#include "tolerancing/KVRITPSSetDisplayMode.h"
#include "KVRTestSupport.h"
#include "LinkTestSupport.h"
#include "RetrieveServicesAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace kvrhost;

namespace {

// A bracket with datum A on Bottom, a frame A|B on (Bottom, Left) and a flatness on Top.
class RetrieveServices : public ::testing::Test {
protected:
  // The body is made first because the faces are looked up in it, and the TTRS a and left exist
  // before they are combined into ab. Each annotation gets its TTRS after it is created.
  RetrieveServices() {
    part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    a = TTRSBuilder::TTRS(set, {Face("Bottom")});
    left = TTRSBuilder::TTRS(set, {Face("Left")});
    top = TTRSBuilder::TTRS(set, {Face("Top")});
    ab = TTRSBuilder::Combine(set, a, left);
    datumA = b.Datum(set, "A");
    TTRSBuilder::SetTTRS(datumA, {a});
    frame = b.Frame(set, "A", "B", "");
    // The frame stands on the composed ab, not on a. Bottom therefore leads to datum A through a,
    // and to the frame only by way of ab.
    TTRSBuilder::SetTTRS(frame, {ab});
    flatness = b.Tolerance(set, Characteristic::Flatness, 0.05);
    TTRSBuilder::SetTTRS(flatness, {top});
    EXPECT_EQ(KVRInstantiateComponent("KVRTPSRetrieveServices", KVRIQDMRetrieveServices::ClassIID,
                                      qdm.Out()),
              S_OK);
    // Asks the same component for its second interface, so both pointers share one object.
    tps = qdm.get();
  }
  kvrhost::Face* Face(const char* iName) { return body->FindFace(iName); }
  KVRBaseUnknown* FaceObject(const char* iName) {
    return static_cast<KVRBaseUnknown*>(static_cast<Cell*>(Face(iName)));
  }

  ModelBuilder b;
  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  TTRS *a = nullptr, *left = nullptr, *top = nullptr, *ab = nullptr;
  kvrhost::Annotation *datumA = nullptr, *frame = nullptr, *flatness = nullptr;
  KVRIQDMRetrieveServices_var qdm;
  KVRITPSRetrieveServices_var tps;
};

} // namespace

TEST_F(RetrieveServices, OneComponentAnswersBothInterfacesAndItsFactoryChecksItsOutArgument) {
  ASSERT_TRUE(qdm);
  ASSERT_TRUE(tps);
  // A result of 1 means both pointers belong to the same object, even though the interfaces
  // differ.
  EXPECT_EQ(KVRComCmp(qdm.get(), tps.get()), 1);
  KVRICreateInstance_var factory;
  ASSERT_EQ(KVRInstantiateComponent("KVRTPSRetrieveServices", KVRICreateInstance::ClassIID,
                                    factory.Out()),
            S_OK);
  ASSERT_TRUE(factory);
  EXPECT_EQ(factory->CreateInstance(nullptr), E_FAIL);
}

TEST_F(RetrieveServices, AnnotationsOfAFaceThroughItsTTRSAndTheComposedOnes) {
  KVRITPSList_var list;
  ASSERT_EQ(tps->GetTPSLinkedToFeature(FaceObject("Bottom"), list.OutTyped()), S_OK);
  // The datum on the face's own TTRS comes first, then the frame found through the composed one.
  EXPECT_EQ(Names(list.get()), (std::vector<std::string>{"A", frame->Name().ConvertToChar()}));

  // An annotation the caller's list holds already is not added again.
  KVRITPSList_var held;
  ASSERT_EQ(tps->GetTPSLinkedToFeature(FaceObject("Top"), held.OutTyped()), S_OK);
  // The first call made the list and this one gets it back already filled. Flatness is found again
  // but is still listed once.
  ASSERT_EQ(tps->GetTPSLinkedToFeature(FaceObject("Top"), held.OutTyped()), S_OK);
  EXPECT_EQ(Names(held.get()), (std::vector<std::string>{"Flatness 0.05"}));
}

TEST_F(RetrieveServices, AFaceWithoutAnnotationsGetsNoListAndTheAnswerOfTheLastQuery) {
  // No RGE stands for Back: the answer is that of the search of the object's own links, which
  // found no TTRS.
  KVRITPSList_var list;
  // Success without a list is possible, so callers must test the list and not just the return
  // code.
  EXPECT_EQ(tps->GetTPSLinkedToFeature(FaceObject("Back"), list.OutTyped()), S_OK);
  EXPECT_FALSE(list);
  EXPECT_EQ(tps->GetTPSLinkedToFeature(nullptr, list.OutTyped()), E_FAIL);
  EXPECT_EQ(tps->GetTPSLinkedToFeature(FaceObject("Bottom"), nullptr), E_FAIL);
}

TEST_F(RetrieveServices, AnnotationsOfAFeatureLeaveOutFramesAndDimensionVisualisations) {
  KVRListValKVRBaseUnknown_var* raw = nullptr;
  // The same face gave the datum and the frame through GetTPSLinkedToFeature; here only the datum
  // is left.
  ASSERT_EQ(tps->GetTPSOfFeature(FaceObject("Bottom"), &raw), S_OK);
  // The list is allocated for the caller, who has to delete it.
  std::unique_ptr<KVRListValKVRBaseUnknown_var> list(raw);
  ASSERT_TRUE(list);
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"A"}));

  // A datum given a visualisation is left out too: nothing remains, yet the search found it.
  datumA->AddMarker(KVRITPSDimVisu::ClassIID);
  // The pointer is cleared before reuse while the unique_ptr still holds the first list. The later
  // reset deletes that one and takes over the second.
  raw = nullptr;
  ASSERT_EQ(tps->GetTPSOfFeature(FaceObject("Bottom"), &raw), S_OK);
  list.reset(raw);
  ASSERT_TRUE(list);
  // An empty list with S_OK says that annotations were found but all were filtered out. When none
  // is found at all, as for Back, the call fails and makes no list.
  EXPECT_EQ(list->Size(), 0);
}

TEST_F(RetrieveServices, AnnotationsOfAFeatureNeedASetShownIn3DAndSomethingFound) {
  KVRListValKVRBaseUnknown_var* raw = nullptr;
  EXPECT_EQ(tps->GetTPSOfFeature(FaceObject("Back"), &raw), E_FAIL);
  EXPECT_EQ(raw, nullptr);
  // Turns the 3D display of the set off. Bottom still carries datum A, so the failure that follows
  // comes from the display mode alone.
  static_cast<KVRITPSSetDisplayMode*>(set)->Set3DVisuMode(0);
  EXPECT_EQ(tps->GetTPSOfFeature(FaceObject("Bottom"), &raw), E_FAIL);
  EXPECT_EQ(raw, nullptr);
  EXPECT_EQ(tps->GetTPSOfFeature(nullptr, &raw), E_FAIL);
}

TEST_F(RetrieveServices, FeaturesOfAnAnnotationComeFromItsFirstTTRS) {
  // Faces stand for no feature of their own: the list is made, and stays empty.
  KVRListValKVRBaseUnknown_var* raw = nullptr;
  // Datum A stands on a TTRS with the single face Bottom, so the search has something to look at
  // but no feature to add.
  ASSERT_EQ(tps->GetFeaturesOfTPS(static_cast<KVRITPS*>(datumA), &raw), S_OK);
  std::unique_ptr<KVRListValKVRBaseUnknown_var> list(raw);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Size(), 0);

  // An annotation without TTRS.
  kvrhost::NoteAnnotation* text = b.Text(set, "note");
  // Cleared because the first list still belongs to the unique_ptr, and so that the null check
  // below shows what this call did.
  raw = nullptr;
  EXPECT_EQ(tps->GetFeaturesOfTPS(static_cast<KVRITPS*>(text), &raw), E_FAIL);
  EXPECT_EQ(raw, nullptr);
  EXPECT_EQ(tps->GetFeaturesOfTPS(nullptr, &raw), E_FAIL);
}

TEST_F(RetrieveServices, FeaturesOfATTRSCheckTheirArguments) {
  KVRListValKVRBaseUnknown_var* raw = nullptr;
  // Bad arguments give E_INVALIDARG here, while the interface methods tested above answer null
  // arguments with E_FAIL.
  EXPECT_EQ(KVRTPSRetrieveServices::GetFeatureFromTTRS(nullptr, &raw), E_INVALIDARG);
  EXPECT_EQ(KVRTPSRetrieveServices::GetFeatureFromTTRS(a, nullptr), E_INVALIDARG);
}

TEST_F(RetrieveServices, RelatedAnnotationsAndComponentsAreAStubThatDropsItsLists) {
  KVRITPSList* annotations = nullptr;
  KVRIUnknownList* components = nullptr;
  KVRITPS_var annotation = static_cast<KVRITPS*>(datumA);
  // Both pointers stay null, so there is nothing to release after the call.
  EXPECT_EQ(tps->GetRelatedTPSAndComponents(annotation.get(), &annotations, &components), E_FAIL);
  EXPECT_EQ(annotations, nullptr);
  EXPECT_EQ(components, nullptr);
  EXPECT_EQ(tps->GetRelatedTPSAndComponents(nullptr, &annotations, &components), E_FAIL);
}

TEST_F(RetrieveServices, AFeatureGivesTheAnnotationsAndTTRSOfItsRGEEachOnce) {
  // The TTRS set describes all RGE of the part among its descendants.
  KVRBaseUnknown* ttrsSet = static_cast<KVRBaseUnknown*>(set->GetTTRSSet());
  KVRITPSList_var annotations;
  KVRITTRSList_var ttrs;
  ASSERT_EQ(KVRCreateKVRITTRSList(ttrs.OutTyped()), S_OK);
  // The list starts with top in it, the TTRS that the search will meet again through the RGE of
  // Top.
  ttrs->Append(top);
  KVRITTRSList* held = ttrs.get();
  ASSERT_EQ(KVRTPSRetrieveServicesAccess::GetTPSAndTTRSOfFeature(qdm.get(), ttrsSet,
                                                                 annotations.OutTyped(), &held),
            S_OK);
  // The order follows the RGE: Bottom gives A and the frame, Left gives the frame again, which is
  // skipped, and Top gives the flatness.
  EXPECT_EQ(Names(annotations.get()),
            (std::vector<std::string>{"A", frame->Name().ConvertToChar(), "Flatness 0.05"}));
  // Each TTRS met once, the one the list held before not again.
  ASSERT_EQ(ttrs->Size(), 4);
  std::vector<KVRBaseUnknown*> members;
  // The list holds interface pointers, so the implementing objects are compared instead. This list
  // counts from 0, unlike the KVRListVal lists, which count from 1.
  for (int i = 0; i < ttrs->Size(); ++i)
    members.push_back(ttrs->At(i)->GetImpl());
  for (TTRS* expected : {top, a, ab, left})
    EXPECT_EQ(std::count(members.begin(), members.end(), static_cast<Feature*>(expected)), 1);
}

TEST_F(RetrieveServices, AnObjectWithoutDescendantsIsNoFeatureToSearch) {
  KVRITPSList_var annotations;
  // A null TTRS argument is allowed and means that no TTRS are wanted. The face has no
  // descendants, which gives S_FALSE and not an error.
  EXPECT_EQ(KVRTPSRetrieveServicesAccess::GetTPSAndTTRSOfFeature(qdm.get(), FaceObject("Bottom"),
                                                                 annotations.OutTyped(), nullptr),
            S_FALSE);
  EXPECT_FALSE(annotations);
  KVRListValKVRBaseUnknown_var* raw = nullptr;
  // The call with two arguments finds datum A for this same face. With 1 as the third argument the
  // search fails and no list is made.
  EXPECT_EQ(qdm->GetTPSOfFeature(FaceObject("Bottom"), &raw, 1), E_FAIL);
  EXPECT_EQ(raw, nullptr);
  // Entry checks: a TTRS list pointer must hold a list when it is given.
  KVRITTRSList* none = nullptr;
  // Here the address is given but the list behind it is null, which is refused, whereas passing no
  // address at all was accepted above.
  EXPECT_EQ(KVRTPSRetrieveServicesAccess::GetTPSAndTTRSOfFeature(qdm.get(), FaceObject("Bottom"),
                                                                 annotations.OutTyped(), &none),
            E_INVALIDARG);
  EXPECT_EQ(KVRTPSRetrieveServicesAccess::GetTPSAndTTRSOfFeature(qdm.get(), nullptr,
                                                                 annotations.OutTyped(), nullptr),
            E_INVALIDARG);
  EXPECT_EQ(KVRTPSRetrieveServicesAccess::GetTPSAndTTRSOfFeature(qdm.get(), FaceObject("Bottom"),
                                                                 nullptr, nullptr),
            E_INVALIDARG);
}

TEST_F(RetrieveServices, TheTTRSSetGivesItsTTRSOrEachOfTheirRGEOnceInOrder) {
  // A pattern on twelve hole walls and on Top, which the flatness's TTRS stands on already.
  std::vector<HoleCells> holes = TTRSBuilder::Geometry(part).HolePattern(
      Face("Top"), {5, 5}, {4, 5}, Rectangular{4, 3, 10, 10});
  // Four by three holes make twelve walls. The test stops here on another count, since the
  // expected lists below are built from these holes.
  ASSERT_EQ(holes.size(), 12u);
  std::vector<kvrhost::Face*> patternFaces;
  for (const HoleCells& hole : holes)
    patternFaces.push_back(hole.wall);
  // Top is added last although an earlier TTRS already uses it, so its RGE is met a second time at
  // the very end.
  patternFaces.push_back(Face("Top"));
  TTRS* pattern = TTRSBuilder::TTRS(set, patternFaces);
  KVRIDescendants_var descendants(static_cast<KVRBaseUnknown*>(set->GetTTRSSet()));
  ASSERT_TRUE(descendants);

  KVRListValKVRBaseUnknown_var rge;
  // The interface name selects what is collected: the RGE here, the TTRS themselves in the later
  // call.
  descendants->GetAllChildren("KVRIRGE", rge);
  TTRSContainer* container = TTRSBuilder::Container(part);
  std::vector<KVRBaseUnknown*> expected;
  // The TTRS are taken in the order they were made: a, left and top give three RGE, ab adds none
  // because its faces are known already, and the pattern adds twelve walls. The repeated Top is
  // skipped and keeps its third place, so fifteen are expected.
  for (kvrhost::Face* face : {Face("Bottom"), Face("Left"), Face("Top")})
    expected.push_back(container->RGEOf(face));
  for (const HoleCells& hole : holes)
    expected.push_back(container->RGEOf(hole.wall));
  std::vector<KVRBaseUnknown*> got;
  for (int i = 1; i <= rge.Size(); ++i)
    got.push_back(rge[i]->GetImpl());
  EXPECT_EQ(got, expected);

  KVRListValKVRBaseUnknown_var ttrs;
  descendants->GetAllChildren("KVRITTRS", ttrs);
  // The vector is reused, so the RGE from the first comparison must go before the TTRS are
  // collected.
  got.clear();
  for (int i = 1; i <= ttrs.Size(); ++i)
    got.push_back(ttrs[i]->GetImpl());
  // The composed ab counts as a member of its own, next to the two TTRS it was made from.
  EXPECT_EQ(got, (std::vector<KVRBaseUnknown*>{a, left, top, ab, pattern}));
}
