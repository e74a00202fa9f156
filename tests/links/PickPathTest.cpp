// Pick paths rebuilt from the modeler tags of an RGE or given ids: the main viewpoint of the
// navigation window, the root's rep, and the decode of the prefix and cell ids in list order.
#include "fixture/CallLog.h"
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/Session.h"
#include "geometry/Face.h"
#include "om/KVRInstantiateComponent.h"
#include "services/KVRIQDMRetrieveServices.h"
#include "tree/KVRIRGEGenerateZKBIds.h"
#include "ttrs/RGE.h"
#include "ttrs/TTRS.h"
#include "vis/KVRPathElement.h"
#include "vis/KVRI3DGeoVisu.h"
#include "vis/KVRPickPath.h"
#include "vis/KVRVisManager.h"
#include "KVRTestSupport.h"
#include "LinkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace kvrhost;

namespace {

// Builds one bracket part, writes modeler tags on two of its faces' RGE, and asks the retrieve
// services for pick paths, either from ids passed in or from those tags. The constructor prepares
// everything the tests share. A test then reads a path back as the model objects of its reps, root
// first, or reads the logged decode call to see which ids went in and in what order. The services
// hand out raw paths, so each test that gets one takes ownership at once.
class PickPath : public ::testing::Test {
protected:
  // The order matters: Face() searches the body, so the body comes before the TTRS, and Tag()
  // reads productId and partId, so both are set before the first Tag call. Back is left untagged,
  // which a later test relies on.
  PickPath() {
    part = b.Part("Bracket");
    b.Activate(part.document);
    set = b.AnnotationSet(part, "ISO", 4);
    body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    top = TTRSBuilder::TTRS(set, {Face("Top")});
    // The face order counts: Front comes last, and the light TTRS test expects Front's number as
    // the last id.
    pattern = TTRSBuilder::TTRS(set, {Face("Top"), Face("Front")});
    productId = static_cast<int>(part.product->Tag());
    partId = static_cast<int>(part.part->Tag());
    Tag("Top");
    Tag("Front");
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow. A failure here is reported, but the test body still runs.
    EXPECT_EQ(KVRInstantiateComponent("KVRTPSRetrieveServices", KVRIQDMRetrieveServices::ClassIID,
                                      services.Out()),
              S_OK);
  }
  kvrhost::Face* Face(const char* iName) { return body->FindFace(iName); }
  Feature* RGEOf(const char* iFace) {
    return TTRSBuilder::Container(part)->RGEOf(Face(iFace));
  }
  // The part's rep path ids, then the cell's number, as the path services store them.
  void Tag(const char* iFace) {
    KVRISpecAttrAccess_var attributes(RGEOf(iFace));
    KVRISpecAttrKey_var prefix, ids;
    prefix.Attach(attributes->GetAttrKey(KVRRGEZKBIdPartAttribute));
    ids.Attach(attributes->GetAttrKey(KVRRGEZKBIdAttribute));
    // The prefix stops at the part. The face's number goes into the second list, so Top is stored
    // as {productId, partId} and {number of Top}.
    attributes->SetListInteger(prefix.get(), Ids({productId, partId}));
    attributes->SetListInteger(ids.get(), Ids({Face(iFace)->Number()}));
  }
  KVRBaseUnknown* Product() { return static_cast<KVRBaseUnknown*>(part.product); }
  // The model objects of a path's reps, from the root.
  static std::vector<KVRBaseUnknown*> Models(const KVRPickPath* iPath) {
    std::vector<KVRBaseUnknown*> models;
    // A null path gives an empty vector, so a failed request shows up as a mismatch instead of a
    // crash.
    for (int i = 0; iPath && i < iPath->GetSize(); ++i)
      models.push_back(iPath->GetRep(i)->GetModel());
    return models;
  }
  // Walks the whole log and keeps the last match, so earlier decodes do not disturb the result.
  // Searching backwards from position 0 matches only entries that begin with the name. Without any
  // decode the result is an empty string.
  static std::string LastDecode() {
    std::string last;
    for (const std::string& entry : CallLog::Entries())
      if (entry.rfind("KVRDecodeRepPathFromIDs", 0) == 0)
        last = entry;
    return last;
  }

  ModelBuilder b;
  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  TTRS *top = nullptr, *pattern = nullptr;
  // The tags of the product and of the part, narrowed to int because the id lists hold integers.
  int productId = 0, partId = 0;
  KVRIQDMRetrieveServices_var services;
};

} // namespace

TEST_F(PickPath, IdsGivenByTheCallerAreDecodedInListOrder) {
  KVRPickPath* path = nullptr;
  KVRRawCollint prefix = Ids({productId, partId});
  // Front is put before Top on purpose, the reverse of the order in which the fixture tags them,
  // so that a sorted or fixed order would be noticed.
  KVRRawCollint cells = Ids({Face("Front")->Number(), Face("Top")->Number()});
  ASSERT_EQ(services->GetPickPathFromZKBIds(&path, &cells, &prefix, Product()), S_OK);
  // The path belongs to the caller, and the unique_ptr deletes it even when a later check leaves
  // the test early.
  std::unique_ptr<KVRPickPath> owned(path);
  // The product is the root but has no rep here, since nothing shows it in the main viewpoint. The
  // two prefix ids yield one rep, the part's, and each cell id adds one more.
  EXPECT_EQ(Models(path),
            (std::vector<KVRBaseUnknown*>{static_cast<Feature*>(part.part),
                                          static_cast<ModelObject*>(Face("Front")),
                                          static_cast<ModelObject*>(Face("Top"))}));
  EXPECT_EQ(LastDecode(), "KVRDecodeRepPathFromIDs prefix " + std::to_string(productId) + " " +
                              std::to_string(partId) + " cells " +
                              std::to_string(Face("Front")->Number()) + " " +
                              std::to_string(Face("Top")->Number()));
}

TEST_F(PickPath, MissingIdsGiveTheRootsPathAndEmptyIdsFail) {
  KVRPickPath* path = nullptr;
  ASSERT_EQ(services->GetPickPathFromZKBIds(&path, nullptr, nullptr, Product()), S_OK);
  std::unique_ptr<KVRPickPath> owned(path);
  ASSERT_TRUE(path);
  // Null lists mean there is nothing to decode, and the root is not shown, so the call succeeds
  // with a path of no reps. Success therefore does not promise a leaf.
  EXPECT_EQ(path->GetSize(), 0);
  KVRPickPath* none = nullptr;
  KVRRawCollint empty, prefix = Ids({productId, partId});
  // An empty cell list is not the same as a null one: it fails, even with a usable prefix.
  EXPECT_EQ(services->GetPickPathFromZKBIds(&none, &empty, &prefix, Product()), E_FAIL);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(services->GetPickPathFromZKBIds(nullptr, &empty, &prefix, Product()), E_FAIL);
  EXPECT_EQ(services->GetPickPathFromZKBIds(&none, &empty, &prefix, nullptr), E_FAIL);
  // A root without a 3D visualisation gives no root rep.
  EXPECT_EQ(services->GetPickPathFromZKBIds(&none, nullptr, nullptr,
                                            static_cast<ModelObject*>(Face("Top"))),
            E_FAIL);
}

// A root shown in the main viewpoint starts the pick path with the reps of its own path; a root
// not shown there, or no visualisation manager, leaves them out.
TEST_F(PickPath, TheRootShownInTheMainViewpointStartsThePath) {
  KVR3DViewpoint& main = Session::Current()->Frame().Viewpoint();
  KVRPathElement_var shown;
  shown.Attach(new KVRPathElement);
  // The shown path has the product as its only element, so the root can contribute exactly one
  // rep.
  shown->AddChildElement(Product());
  ASSERT_EQ(KVRVisManager::GetVisManager()->AttachTo(shown.get(), &main, {KVRI3DGeoVisu::ClassIID}),
            S_OK);
  KVRBaseUnknown* partObject = static_cast<Feature*>(part.part);
  KVRBaseUnknown* face = static_cast<ModelObject*>(Face("Top"));
  KVRRawCollint prefix = Ids({productId, partId});
  KVRRawCollint cells = Ids({Face("Top")->Number()});
  // Each call owns and deletes its own path. The returned pointers stay usable because they name
  // model objects, not the reps that go with the path.
  auto models = [&](IUnknown* iRoot, KVRRawCollint* iCells, KVRRawCollint* iPrefix) {
    KVRPickPath* path = nullptr;
    EXPECT_EQ(services->GetPickPathFromZKBIds(&path, iCells, iPrefix, iRoot), S_OK);
    std::unique_ptr<KVRPickPath> owned(path);
    return Models(path);
  };
  using Models_ = std::vector<KVRBaseUnknown*>;
  // One rep from the root's shown path, then the part and the face from the decode, three in all.
  EXPECT_EQ(models(Product(), &cells, &prefix), (Models_{Product(), partObject, face}));
  EXPECT_EQ(models(Product(), nullptr, nullptr), Models_{Product()});
  // The part's own path is not shown in the main viewpoint: the decoded reps alone.
  EXPECT_EQ(models(partObject, &cells, &prefix), (Models_{partObject, face}));
  // The attachment stays; it goes with the product at the session's end.
  Session::Current()->NoVisManager();
  // The lambda also expects S_OK, so a missing manager costs the root's rep but does not make the
  // call fail.
  EXPECT_EQ(models(Product(), &cells, &prefix), (Models_{partObject, face}));
}

TEST_F(PickPath, WithoutANavigationWindowNothingIsHandedOut) {
  // A value that is neither null nor a real path, and is never dereferenced. If it is still there
  // at the end, the failing calls did not write to the out argument, not even to clear it.
  auto* sentinel = reinterpret_cast<KVRPickPath*>(0x1);
  KVRPickPath* path = sentinel;
  Session::Current()->Frame().SetWindowClass("KVRFrmDialogWindow");
  EXPECT_EQ(services->GetPickPathFromZKBIds(&path, nullptr, nullptr, Product()), E_FAIL);
  EXPECT_EQ(services->GetPickPathOfRGE(&path, RGEOf("Top"), nullptr, nullptr), E_FAIL);
  // The window class is put back first, so the next failure comes from the absent window and not
  // from its class.
  Session::Current()->Frame().SetWindowClass("KVRFrmNavigGraphicWindow");
  Session::Current()->Frame().NoWindow();
  EXPECT_EQ(services->GetPickPathOfRGE(&path, RGEOf("Top"), nullptr, nullptr), E_FAIL);
  EXPECT_EQ(path, sentinel);
}

TEST_F(PickPath, TheTagsOfAnRGEGiveThePathDownToItsFace) {
  KVRPathElement_var context;
  context.Attach(new KVRPathElement);
  context->AddChildElement(Product());
  KVRPickPath* path = nullptr;
  ASSERT_EQ(services->GetPickPathOfRGE(&path, RGEOf("Top"), context.get(), nullptr), S_OK);
  std::unique_ptr<KVRPickPath> owned(path);
  // Nothing is attached to the main viewpoint, yet the product leads the path here, unlike in the
  // call that takes ids with the product as root.
  EXPECT_EQ(Models(path), (std::vector<KVRBaseUnknown*>{Product(),
                                                        static_cast<Feature*>(part.part),
                                                        static_cast<ModelObject*>(Face("Top"))}));
  // No object: the product's own reps.
  KVRPickPath* productPath = nullptr;
  ASSERT_EQ(services->GetPickPathOfRGE(&productPath, nullptr, context.get(), nullptr), S_OK);
  std::unique_ptr<KVRPickPath> ownedProduct(productPath);
  EXPECT_EQ(Models(productPath), (std::vector<KVRBaseUnknown*>{Product()}));
  // An RGE whose tag lists are empty, and an object that is neither RGE nor light TTRS.
  KVRPickPath* none = nullptr;
  // The constructor tagged only Top and Front, so Back has no ids to decode.
  EXPECT_EQ(services->GetPickPathOfRGE(&none, RGEOf("Back"), context.get(), nullptr), E_FAIL);
  EXPECT_EQ(services->GetPickPathOfRGE(&none, static_cast<ModelObject*>(Face("Top")),
                                       context.get(), nullptr),
            E_FAIL);
  EXPECT_EQ(none, nullptr);
}

TEST_F(PickPath, AnAnnotationGivesTheRootWhenThereIsNoContext) {
  kvrhost::Annotation* flatness = b.Tolerance(set, Characteristic::Flatness, 0.05);
  KVRITPS_var annotation(static_cast<Feature*>(flatness));
  KVRPickPath* path = nullptr;
  // With neither a context nor an annotation there is no root to start from. The same call with
  // the annotation succeeds, so the annotation alone makes the difference.
  EXPECT_EQ(services->GetPickPathOfRGE(&path, RGEOf("Top"), nullptr, nullptr), E_FAIL);
  ASSERT_EQ(services->GetPickPathOfRGE(&path, RGEOf("Top"), nullptr, annotation.get()), S_OK);
  std::unique_ptr<KVRPickPath> owned(path);
  // The size matches product, part and face, the same length as with an explicit context.
  ASSERT_EQ(path->GetSize(), 3);
  EXPECT_EQ(path->GetLeafRep()->GetModel(), static_cast<ModelObject*>(Face("Top")));
}

// A light TTRS keeps no attributes: its last id path is taken whole as the prefix, with its
// last id as the single cell id.
TEST_F(PickPath, ALightTTRSDecodesItsLastIdPathWhole) {
  // Withholding the attribute interface keeps the tag lists out of reach, and the late type makes
  // the object count as a light TTRS. Both are set before the path is asked for.
  pattern->Withhold(KVRISpecAttrAccess::ClassIID);
  pattern->SetLateType("KVRTPSLightTTRS");
  KVRPathElement_var context;
  context.Attach(new KVRPathElement);
  context->AddChildElement(Product());
  KVRPickPath* path = nullptr;
  ASSERT_EQ(services->GetPickPathOfRGE(&path, static_cast<Feature*>(pattern), context.get(),
                                       nullptr),
            S_OK);
  std::unique_ptr<KVRPickPath> owned(path);
  const std::string front = std::to_string(Face("Front")->Number());
  // The prefix has three ids here instead of two: product, part and Front. Front's number then
  // comes again as the cell id, so it appears twice in the log entry.
  EXPECT_EQ(LastDecode(), "KVRDecodeRepPathFromIDs prefix " + std::to_string(productId) + " " +
                              std::to_string(partId) + " " + front + " cells " + front);
}

TEST_F(PickPath, TheComputedTagsOfAnRGEDecodeToItsFace) {
  KVRIRGEGenerateZKBIds_var ids(RGEOf("Front"));
  ASSERT_TRUE(ids);
  // The ids have to be set before the path is requested, because the request reads them from the
  // RGE. No ids are passed in by the test.
  ASSERT_EQ(ids->SetZKBIds(nullptr), S_OK);
  KVRPathElement_var context;
  context.Attach(new KVRPathElement);
  context->AddChildElement(Product());
  KVRPickPath* path = nullptr;
  ASSERT_EQ(services->GetPickPathOfRGE(&path, RGEOf("Front"), context.get(), nullptr), S_OK);
  std::unique_ptr<KVRPickPath> owned(path);
  EXPECT_EQ(Models(path),
            (std::vector<KVRBaseUnknown*>{Product(), static_cast<Feature*>(part.part),
                                          static_cast<ModelObject*>(Face("Front"))}));
}
