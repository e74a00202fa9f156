// The path access of annotations, sets, views and constructed geometry: the chain of their
// visualisation fathers, a cluster father with the owner of its plug, the set of a feature
// without fathers, and a lone object.
#include "fixture/ModelBuilder.h"
#include "system/KVRError.h"
#include "tolerancing/KVRIQDMGeometry.h"
#include "vis/KVRIPathAccess.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

// The late types of the path, from the top down.
std::vector<std::string> PathOf(KVRBaseUnknown* iObject) {
  KVRIPathAccess_var access(iObject);
  EXPECT_TRUE(access);
  std::vector<std::string> types;
  if (!access)
    return types;
  KVRPathElement_var path;
  EXPECT_EQ(access->GetPath(path.OutTyped()), S_OK);
  for (int i = 0; path && i < path->GetSize(); ++i)
    types.push_back((*path)[i]->IsA());
  return types;
}

TEST(PathAccess, FathersUpToTheProduct) {
  kvrhost::ModelBuilder b;
  kvrhost::PartRef part = b.Part("Bracket");
  kvrhost::AnnotationSet* set = b.AnnotationSet(part, "ISO", 4);
  kvrhost::NoteAnnotation* text = b.Text(set, "note");
  kvrhost::View* view = b.View(set, "View.1", {text});
  EXPECT_EQ(PathOf(static_cast<KVRIQDMSet*>(set)),
            (std::vector<std::string>{"KVRPrdProduct", "KVRTPSSet"}));
  // The text's first father is its sub-node, shown under the set.
  EXPECT_EQ(PathOf(static_cast<KVRITPS*>(text)),
            (std::vector<std::string>{"KVRPrdProduct", "KVRTPSSet", "KVRTPSSubNode",
                                      "KVRTPSText"}));
  EXPECT_EQ(PathOf(static_cast<KVRITPS*>(view)),
            (std::vector<std::string>{"KVRPrdProduct", "KVRTPSSet", "KVRTPSSubNode",
                                      "KVRTPSView"}));
}

TEST(PathAccess, WithoutFathers) {
  kvrhost::ModelBuilder b;
  kvrhost::PartRef part = b.Part("Bracket");
  kvrhost::AnnotationSet* set = b.AnnotationSet(part, "ISO", 4);
  // Constructed geometry has its set as its visualisation father, and the set its product.
  kvrhost::ConstructedGeometry* point = b.ConstructedGeometry(set, "TPSCGPoint", "Point.1");
  EXPECT_EQ(PathOf(static_cast<KVRIQDMGeometry*>(point)),
            (std::vector<std::string>{"KVRPrdProduct", "KVRTPSSet", "TPSCGPoint"}));
  // A set made for no product, whose feature father is no set: itself alone.
  set->SetProduct(nullptr);
  EXPECT_EQ(PathOf(static_cast<KVRIQDMSet*>(set)), std::vector<std::string>{"KVRTPSSet"});
}

TEST(PathAccess, ClusterFatherBringsTheOwnerOfItsPlug) {
  kvrhost::ModelBuilder b;
  kvrhost::ProductRef owner = b.Product("Assembly");
  kvrhost::ClusterRef cluster = b.Cluster(owner, "Cluster");
  KVRIPathAccess_var access(static_cast<KVRIQDMSet*>(cluster.set));
  ASSERT_TRUE(access);
  KVRPathElement_var path;
  ASSERT_EQ(access->GetPath(path.OutTyped()), S_OK);
  ASSERT_EQ(path->GetSize(), 3);
  EXPECT_TRUE(KVRComCmp((*path)[0], static_cast<KVRIProduct*>(owner.product)));
  EXPECT_TRUE(KVRComCmp((*path)[1], static_cast<KVRIOmiCluster*>(cluster.cluster)));
  EXPECT_TRUE(KVRComCmp((*path)[2], static_cast<KVRIQDMSet*>(cluster.set)));
  // A failing cluster service adds the cluster alone, and its error is cleared.
  kvrhost::Session::Current()->Faults().Fail(kvrhost::FaultPoint::ClusterCall);
  ASSERT_EQ(access->GetPath(path.OutTyped()), S_OK);
  EXPECT_EQ(path->GetSize(), 2);
  EXPECT_EQ(KVRError::GetLastError(), nullptr);
}

} // namespace
