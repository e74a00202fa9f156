// TTRS found by modeler tag: the tag lists stored on RGE, the id paths an RGE rebuilds from
// them, the tag search through a part's TTRS container and through light sets.
#include "feature/KVRISpecAttrAccess.h"
#include "fixture/CallLog.h"
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/Body.h"
#include "geometry/Edge.h"
#include "geometry/Face.h"
#include "services/KVRIQDMTTRSServices.h"
#include "services/KVRITPSTTRSServices.h"
#include "services/KVRTPSTTRSServices.h"
#include "fixture/Session.h"
#include "tolerancing/KVRComponentTables.h"
#include "om/KVRIUnknownList.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tree/KVRIRGEGenerateZKBIds.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/RGE.h"
#include "vis/KVRIBuildPath.h"
#include "vis/KVRNotification.h"
#include "vis/KVRPathElement.h"
#include "vis/KVRVisManager.h"
#include "KVRIdPathValues.h"
#include "KVRTestPaths.h"
#include "KVRTestSupport.h"
#include "LinkTestSupport.h"
#include "TTRSServicesAccess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace kvrhost;

namespace {

constexpr IID kLightSet = KVR_IID("{66664499-6EA0-41CF-9582-10E11DE95351}");

std::vector<KVRBaseUnknown*> Members(KVRITTRSList* iList) {
  std::vector<KVRBaseUnknown*> members;
  for (int i = 0; iList && i < iList->Size(); ++i)
    members.push_back(iList->At(i)->GetImpl());
  return members;
}

// A bracket whose faces Top and Front carry the tags 5 and 7 under the part prefix [1, 2]; a
// TTRS on Top, a TTRS on Front and their combination; a light set with its own TTRS on Top
// and on Bottom (tag 9).
class TagSearch : public ::testing::Test {
protected:
  TagSearch() {
    part = b.Part("Bracket");
    b.Activate(part.document);
    set = b.AnnotationSet(part, "ISO", 4);
    body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    top = TTRSBuilder::TTRS(set, {Face("Top")});
    front = TTRSBuilder::TTRS(set, {Face("Front")});
    both = TTRSBuilder::Combine(set, top, front);
    Tag("Top", {1, 2}, {5});
    Tag("Front", {1, 2}, {7});
    Tag("Bottom", {1, 2}, {9});
    light = b.AnnotationSet(part, "ISO", 4);
    light->AddMarker(kLightSet);
    lightTop = TTRSBuilder::TTRS(light, {Face("Top")});
    lightBottom = TTRSBuilder::TTRS(light, {Face("Bottom")});
    EXPECT_EQ(KVRTPSInstantiateComponent(1, services.Out()), S_OK);
  }
  kvrhost::Face* Face(const char* iName) { return body->FindFace(iName); }
  RGE* RGEOf(const char* iFace) { return TTRSBuilder::Container(part)->RGEOf(Face(iFace)); }
  void Tag(const char* iFace, std::initializer_list<int> iPrefix, std::initializer_list<int> iIds) {
    KVRISpecAttrAccess_var attributes(static_cast<Feature*>(RGEOf(iFace)));
    KVRISpecAttrKey_var prefix, ids;
    prefix.Attach(attributes->GetAttrKey(KVRRGEZKBIdPartAttribute));
    ids.Attach(attributes->GetAttrKey(KVRRGEZKBIdAttribute));
    EXPECT_EQ(attributes->SetListInteger(prefix.get(), Ids(iPrefix)), S_OK);
    EXPECT_EQ(attributes->SetListInteger(ids.get(), Ids(iIds)), S_OK);
  }

  ModelBuilder b;
  PartRef part;
  kvrhost::AnnotationSet *set = nullptr, *light = nullptr;
  Body* body = nullptr;
  TTRS *top = nullptr, *front = nullptr, *both = nullptr, *lightTop = nullptr,
       *lightBottom = nullptr;
  KVRITPSTTRSServices_var services;
};

} // namespace

TEST_F(TagSearch, AnRGERebuildsItsIdPathsFromTheStoredTags) {
  KVRIRGEGenerateZKBIds_var ids(static_cast<Feature*>(RGEOf("Top")));
  ASSERT_TRUE(ids) << "the library's extension of RGE";
  KVRRawCollPV paths;
  ASSERT_EQ(ids->GetZKBIds(&paths), S_OK);
  EXPECT_EQ(TakePaths(paths), (std::vector<std::vector<int>>{{1, 2, 5}}));
  EXPECT_EQ(ids->GetZKBIds(nullptr), E_FAIL);
  // A fresh RGE holds empty lists: no path, and still an answer.
  KVRIRGEGenerateZKBIds_var fresh(static_cast<Feature*>(RGEOf("Right")));
  ASSERT_EQ(fresh->GetZKBIds(&paths), S_OK);
  EXPECT_EQ(paths.Size(), 0);
  // The paths are computed from the part's visualisation; without the visualisation manager
  // the computation fails and the stored tags stay as they were.
  Session::Current()->NoVisManager();
  EXPECT_EQ(ids->GetZKBIdPaths(&paths, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(ids->SetZKBIds(nullptr), E_FAIL);
  EXPECT_EQ(ids->GetZKBIdPathsChecked(&paths, nullptr, nullptr), E_UNEXPECTED);
  ASSERT_EQ(ids->GetZKBIds(&paths), S_OK);
  EXPECT_EQ(TakePaths(paths), (std::vector<std::vector<int>>{{1, 2, 5}}));
}

TEST_F(TagSearch, TheServicesHandTheComputedPathsOfAnRGEOn) {
  KVRRawCollPV paths;
  KVRIRGE_var rge(static_cast<Feature*>(RGEOf("Top")));
  ASSERT_EQ(services->GetZKBIdPath(rge.get(), nullptr, &paths), S_OK);
  EXPECT_EQ(TakePaths(paths), (std::vector<std::vector<int>>{
                                  {static_cast<int>(part.part->Tag()), Face("Top")->Number()}}));
  EXPECT_EQ(services->GetZKBIdPath(nullptr, nullptr, &paths), E_FAIL);
  EXPECT_EQ(services->GetZKBIdPath(rge.get(), nullptr, nullptr), E_FAIL);
  EXPECT_EQ(paths.Size(), 0);
}

namespace {

std::vector<int> Values(const KVRRawCollint& iIds) {
  std::vector<int> values;
  for (int i = 1; i <= iIds.Size(); ++i)
    values.push_back(iIds[i]);
  return values;
}

} // namespace

// A picked path gives the ids of its reps: those of the products above the part, the part's,
// then the face's number, which is also the path the RGE on that face computes.
TEST_F(TagSearch, APickedFaceGivesTheIdsOfItsReps) {
  KVRIQDMTTRSServices_var qdm(services.get());
  ASSERT_TRUE(qdm);
  KVRIBuildPath_var build(static_cast<Feature*>(RGEOf("Top")));
  KVRPathElement_var pick;
  ASSERT_EQ(build->ExtractPathElement(nullptr, pick.OutTyped()), S_OK);
  const int partId = static_cast<int>(part.part->Tag());
  const int top = Face("Top")->Number();
  KVRRawCollint ids;
  ASSERT_EQ(qdm->GetZKBIdPath(pick.get(), ids), S_OK);
  EXPECT_EQ(Values(ids), (std::vector<int>{partId, top}));
  KVRRawCollPV paths;
  KVRIRGE_var rge(static_cast<Feature*>(RGEOf("Top")));
  ASSERT_EQ(qdm->GetZKBIdPath(rge.get(), nullptr, &paths), S_OK);
  EXPECT_EQ(TakePaths(paths), (std::vector<std::vector<int>>{Values(ids)}));
  // The path went to the trace once.
  std::string dump = "KVRTPSDumpPath";
  for (int i = 0; i < pick->GetSize(); ++i)
    dump += " " + DescribeObject((*pick)[i]);
  EXPECT_EQ(CallLog::Count(dump), 1);
  // With the part's product above it; the ids are appended to what the list holds.
  KVRPathElement_var inProduct;
  inProduct.Attach(pick->Clone());
  inProduct->AddFatherElement(static_cast<KVRBaseUnknown*>(part.product), nullptr);
  ASSERT_EQ(qdm->GetZKBIdPath(inProduct.get(), ids), S_OK);
  EXPECT_EQ(Values(ids),
            (std::vector<int>{partId, top, static_cast<int>(part.product->Tag()), partId, top}));
  EXPECT_EQ(KVRVisManager::GetVisManager()->AttachmentCount(), 0);
}

// No ids and no attachment left for a path that gives no rep path or one with a hole.
TEST_F(TagSearch, APathWithoutRepsGivesNoIds) {
  KVRIQDMTTRSServices_var qdm(services.get());
  KVRIBuildPath_var build(static_cast<Feature*>(RGEOf("Top")));
  KVRPathElement_var pick;
  ASSERT_EQ(build->ExtractPathElement(nullptr, pick.OutTyped()), S_OK);
  struct Case {
    const char* name;
    KVRPathElement_var path;
  };
  const Case cases[] = {
      {"null path", KVRPathElement_var()},
      {"products only", PathTo({static_cast<KVRBaseUnknown*>(part.product)})},
      {"a root without visualisation", PathTo({static_cast<ModelObject*>(Face("Top"))})},
      {"a leaf without rep (an edge)", PathTo({static_cast<Feature*>(part.part),
                                               static_cast<ModelObject*>(body->Edges().front())})},
  };
  for (const Case& c : cases) {
    KVRRawCollint ids;
    EXPECT_EQ(qdm->GetZKBIdPath(c.path.get(), ids), E_FAIL) << c.name;
    EXPECT_EQ(ids.Size(), 0) << c.name;
    EXPECT_EQ(KVRVisManager::GetVisManager()->AttachmentCount(), 0) << c.name;
  }
  Session::Current()->NoVisManager();
  KVRRawCollint ids;
  EXPECT_EQ(qdm->GetZKBIdPath(pick.get(), ids), E_FAIL);
  EXPECT_EQ(ids.Size(), 0);
}

TEST_F(TagSearch, TheTTRSContainerGivesTheTTRSPointingAtEachTaggedRGE) {
  KVRRawCollint prefix = Ids({1, 2});
  KVRBaseUnknown_var context(static_cast<KVRITTRS*>(top));
  KVRITTRSList_var found;
  ASSERT_EQ(KVRTPSTTRSServicesAccess::GetTTRSWithTagZKB(services.get(), &prefix, 5,
                                                        context.get(), found.OutTyped()),
            S_OK);
  // Top's RGE is pointed at by both TTRS on Top, the light set's included, in the modeler's
  // order.
  EXPECT_THAT(Members(found.get()),
              ::testing::UnorderedElementsAre(static_cast<Feature*>(top),
                                              static_cast<Feature*>(lightTop)));
  // A tag that no RGE carries: an answer and no list.
  KVRITTRSList_var none;
  EXPECT_EQ(KVRTPSTTRSServicesAccess::GetTTRSWithTagZKB(services.get(), &prefix, 4, context.get(),
                                                        none.OutTyped()),
            S_OK);
  EXPECT_FALSE(none);
  EXPECT_EQ(KVRTPSTTRSServicesAccess::GetTTRSWithTagZKB(services.get(), nullptr, 5,
                                                        context.get(), none.OutTyped()),
            E_FAIL);
  EXPECT_EQ(KVRTPSTTRSServicesAccess::GetTTRSWithTagZKB(services.get(), &prefix, 5, nullptr,
                                                        none.OutTyped()),
            E_FAIL);
  EXPECT_EQ(KVRTPSTTRSServicesAccess::GetTTRSWithTagZKB(services.get(), &prefix, 5,
                                                        context.get(), nullptr),
            E_FAIL);
}

TEST_F(TagSearch, LightSetsMatchTheTagPathAndThePathWithTheLastTag) {
  KVRIUnknownList_var sets;
  ASSERT_EQ(KVRCreateKVRIUnknownList(sets.OutTyped()), S_OK);
  KVRIQDMSet_var regularSet(static_cast<KVRIQDMSet*>(set)), lightSet(static_cast<KVRIQDMSet*>(light));
  sets->Add(0, regularSet.get());
  sets->Add(1, lightSet.get());
  // The path [1, 2, 9] of Bottom contains neither [1, 2, 5] nor ends like it; with the last tag
  // 9 the search list [1, 2, 5, 9] holds it.
  KVRRawCollint path = Ids({1, 2, 5});
  KVRITTRSList_var found;
  ASSERT_EQ(KVRTPSTTRSServicesAccess::GetLightTTRSWithTagZKB(services.get(), &path, 9, sets.get(),
                                                             found.OutTyped()),
            S_OK);
  // Top's path [1, 2, 5] matches both lists and is listed twice; the regular set is not read.
  EXPECT_EQ(Members(found.get()),
            (std::vector<KVRBaseUnknown*>{static_cast<Feature*>(lightTop),
                                          static_cast<Feature*>(lightTop),
                                          static_cast<Feature*>(lightBottom)}));
  // Without a tag path only the last tag is searched: its one-id list ends like Bottom's path.
  KVRITTRSList_var byTag;
  ASSERT_EQ(KVRTPSTTRSServicesAccess::GetLightTTRSWithTagZKB(services.get(), nullptr, 9,
                                                             sets.get(), byTag.OutTyped()),
            S_OK);
  EXPECT_EQ(Members(byTag.get()),
            std::vector<KVRBaseUnknown*>{static_cast<Feature*>(lightBottom)});
  // No sets: an empty list.
  KVRITTRSList_var empty;
  ASSERT_EQ(KVRTPSTTRSServicesAccess::GetLightTTRSWithTagZKB(services.get(), &path, 9, nullptr,
                                                             empty.OutTyped()),
            S_OK);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->Size(), 0);
}

TEST_F(TagSearch, ADocumentWithoutTTRSContainerReadsItsLightSets) {
  ProductRef assembly = b.Product("Assembly");
  b.Activate(assembly.document);
  kvrhost::AnnotationSet* productLight = b.AnnotationSet(assembly, "ISO", 4);
  productLight->AddMarker(kLightSet);
  KVRRawCollint prefix = Ids({1, 2});
  KVRBaseUnknown_var context(static_cast<KVRITTRS*>(top));
  KVRITTRSList_var found;
  ASSERT_EQ(KVRTPSTTRSServicesAccess::GetTTRSWithTagZKB(services.get(), &prefix, 0,
                                                        context.get(), found.OutTyped()),
            S_OK);
  ASSERT_TRUE(found) << "the list is made for the light sets";
  EXPECT_EQ(found->Size(), 0);
}

TEST_F(TagSearch, ATTRSOfTTRSGivesThePathsOfItsTTRS) {
  KVRRawCollPV paths;
  ASSERT_EQ(static_cast<KVRITTRS*>(both)->GetZKBIdPaths(&paths), S_OK);
  EXPECT_EQ(TakePaths(paths), (std::vector<std::vector<int>>{{1, 2, 5}, {1, 2, 7}}));
  EXPECT_EQ(static_cast<KVRITTRS*>(both)->GetZKBIdPaths(nullptr), E_INVALIDARG);
}
