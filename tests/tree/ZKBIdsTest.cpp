// The modeler-tag id paths of RGE: computed from the part's visualisation, stored on the RGE
// and read back.
#include "feature/KVRISpecAttrAccess.h"
#include "fixture/CallLog.h"
#include "fixture/ModelBuilder.h"
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/Session.h"
#include "geometry/AxisSystem.h"
#include "geometry/Body.h"
#include "geometry/Edge.h"
#include "geometry/Face.h"
#include "system/KVRRawCollint.h"
#include "tree/KVRIRGEGenerateZKBIds.h"
#include "ttrs/RGE.h"
#include "ttrs/TTRSContainer.h"
#include "vis/KVR3DViewpoint.h"
#include "feature/PartFeature.h"
#include "vis/KVRI3DGeoVisu.h"
#include "vis/KVRIBuildPath.h"
#include "vis/KVRIVisu.h"
#include "vis/KVRVisManager.h"
#include "KVRIdPathValues.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kvrhost;

namespace {

using Paths = std::vector<std::vector<int>>;

// The attachments to the visualisation manager made so far in the session.
int Attachments() {
  int count = 0;
  // Searching backwards from position 0 can match at the start of the entry and nowhere else, so
  // an entry that merely contains the words is not counted.
  for (const std::string& entry : CallLog::Entries())
    count += entry.rfind("AttachTo ", 0) == 0 ? 1 : 0;
  return count;
}

// The stored list of an RGE, or nothing when the attribute is not valued.
std::vector<int> Stored(RGE* iRGE, const char* iName) {
  KVRISpecAttrAccess_var attributes(static_cast<Feature*>(iRGE));
  KVRISpecAttrKey_var key;
  key.Attach(attributes->GetAttrKey(iName));
  std::vector<int> values;
  // Leaves before the list is read. To the caller, an attribute without a value and a stored empty
  // list look the same: both give an empty vector.
  if (!key || !attributes->TestAttributeValue(key.get()))
    return values;
  // The returned list is deleted here once its values are copied.
  std::unique_ptr<KVRRawCollint> list(attributes->GetListInteger(key.get()));
  // KVRRawCollint counts from 1 up to and including Size().
  for (int i = 1; list && i <= list->Size(); ++i)
    values.push_back((*list)[i]);
  return values;
}

// Holds a part with an ISO set, a bracket body and one TTRS on the Top face, whose RGE most tests
// start from. The expected paths are put together from partId and the numbers of cells.
class ZKBIds : public ::testing::Test {
protected:
  // The order matters: the set needs the part, and Face() looks in body, which must be assigned
  // before the TTRS on Top is made. The part's tag is narrowed to int because the id paths hold
  // ints.
  ZKBIds() {
    part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    TTRSBuilder::TTRS(set, {Face("Top")});
    partId = static_cast<int>(part.part->Tag());
  }
  // Inside this class the name Face means this method, so the type has to be written
  // kvrhost::Face.
  kvrhost::Face* Face(const char* iName) { return body->FindFace(iName); }
  RGE* RGEOf(const char* iFace) { return TTRSBuilder::Container(part)->RGEOf(Face(iFace)); }
  static KVRIRGEGenerateZKBIds_var Ids(RGE* iRGE) {
    return KVRIRGEGenerateZKBIds_var(static_cast<Feature*>(iRGE));
  }

  ModelBuilder b;
  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  int partId = 0;
};

} // namespace

// The path has two ids, the part's tag and then the number of the face. Both calls must give the
// same path, whether or not the part already has a rep.
TEST_F(ZKBIds, AFaceGivesThePartPrefixAndItsNumber) {
  KVRIRGEGenerateZKBIds_var ids = Ids(RGEOf("Top"));
  ASSERT_TRUE(ids);
  const Paths expected{{partId, Face("Top")->Number()}};
  // First without a rep of the part: the root is attached for the call and detached again.
  KVRRawCollPV paths;
  ASSERT_EQ(ids->GetZKBIdPaths(&paths, nullptr, nullptr), S_OK);
  EXPECT_EQ(TakePaths(paths), expected);
  // The log keeps the attachment after it is undone, while the manager's count shows what is
  // attached now. One in the log and zero in the manager together prove an attachment that was
  // made and removed.
  EXPECT_EQ(Attachments(), 1);
  EXPECT_EQ(KVRVisManager::GetVisManager()->AttachmentCount(), 0);
  // Then through the rep that the attachment built, in a viewpoint of the caller's: no new
  // attachment.
  KVR3DViewpoint viewpoint;
  ASSERT_EQ(ids->GetZKBIdPaths(&paths, nullptr, &viewpoint), S_OK);
  EXPECT_EQ(TakePaths(paths), expected);
  EXPECT_EQ(Attachments(), 1);
  EXPECT_EQ(KVRVisManager::GetVisManager()->AttachmentCount(), 0);
}

// A path is stored in two attributes: the leading ids in KVRRGEZKBIdPartAttribute and the last id
// in KVRRGEZKBIdAttribute. For Top that is {partId} and {number}, which GetZKBIds joins to
// {partId, number} again.
TEST_F(ZKBIds, StoredTagsGiveThePathsBack) {
  RGE* top = RGEOf("Top");
  KVRIRGEGenerateZKBIds_var ids = Ids(top);
  ASSERT_EQ(ids->SetZKBIds(nullptr), S_OK);
  EXPECT_EQ(Stored(top, KVRRGEZKBIdPartAttribute), std::vector<int>{partId});
  EXPECT_EQ(Stored(top, KVRRGEZKBIdAttribute), std::vector<int>{Face("Top")->Number()});
  KVRRawCollPV paths;
  ASSERT_EQ(ids->GetZKBIds(&paths), S_OK);
  EXPECT_EQ(TakePaths(paths), (Paths{{partId, Face("Top")->Number()}}));
}

TEST_F(ZKBIds, AnEdgeIsNumberedThroughTheTopologyOfItsRGE) {
  Edge* edge = body->Edges().front();
  // The container is asked by support here, since RGEOf is used for faces. The edge is passed as
  // its ModelObject base.
  RGE* rge = TTRSBuilder::Container(part)->RGEOfSupport(static_cast<ModelObject*>(edge));
  ASSERT_TRUE(rge);
  KVRRawCollPV paths;
  ASSERT_EQ(Ids(rge)->GetZKBIdPaths(&paths, nullptr, nullptr), S_OK);
  // The edge's number follows the part's id directly; no face it bounds appears in the path.
  EXPECT_EQ(TakePaths(paths), (Paths{{partId, edge->Number()}}));
}

// Every failure stores nothing: the tags given before stay.
TEST_F(ZKBIds, FailuresLeaveTheStoredTags) {
  struct Case {
    const char* name;
    // Plain function pointers suffice because the lambdas capture nothing. They get both the RGE
    // and the part, as the cases disable something on different objects.
    void (*prepare)(RGE*, PartFeature*);
  };
  // The last case takes the manager away for the rest of the session.
  const Case cases[] = {
      {"no pick path", [](RGE* iRGE, PartFeature*) { iRGE->Withhold(KVRIBuildPath::ClassIID); }},
      {"a part without visualisation",
       [](RGE*, PartFeature* iPart) {
         iPart->Withhold(KVRIVisu::ClassIID);
         iPart->Withhold(KVRI3DGeoVisu::ClassIID);
       }},
      {"no visualisation manager", [](RGE*, PartFeature*) { Session::Current()->NoVisManager(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round builds its own part, because nothing here restores what prepare withholds. It
    // also lets SetZKBIds succeed once before the failure is set up.
    ModelBuilder fresh;
    PartRef other = fresh.Part("Other");
    Body* geometry =
        TTRSBuilder::Geometry(other).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    kvrhost::AnnotationSet* otherSet = fresh.AnnotationSet(other, "ISO", 4);
    TTRSBuilder::TTRS(otherSet, {geometry->FindFace("Front")});
    RGE* rge = TTRSBuilder::Container(other)->RGEOf(geometry->FindFace("Front"));
    // The interface is fetched before prepare, so that a later E_FAIL comes from the call itself
    // and not from a failed query.
    KVRIRGEGenerateZKBIds_var ids = Ids(rge);
    ASSERT_EQ(ids->SetZKBIds(nullptr), S_OK);
    // A copy of the stored values before the failure. Without the successful SetZKBIds above, the
    // comparison at the end would be between two empty lists.
    const std::vector<int> prefix = Stored(rge, KVRRGEZKBIdPartAttribute);
    const std::vector<int> tags = Stored(rge, KVRRGEZKBIdAttribute);
    c.prepare(rge, other.part);
    KVRRawCollPV paths;
    EXPECT_EQ(ids->GetZKBIdPaths(&paths, nullptr, nullptr), E_FAIL);
    EXPECT_EQ(paths.Size(), 0);
    // The same obstacle must stop the storing call too, and stop it before either attribute is
    // written; the two checks below compare both.
    EXPECT_EQ(ids->SetZKBIds(nullptr), E_FAIL);
    EXPECT_EQ(Stored(rge, KVRRGEZKBIdPartAttribute), prefix);
    EXPECT_EQ(Stored(rge, KVRRGEZKBIdAttribute), tags);
  }
  EXPECT_EQ(Ids(RGEOf("Top"))->GetZKBIdPaths(nullptr, nullptr, nullptr), E_FAIL);
}

// An axis system has no numbered cell below it, so the computed path ends with the tag of the
// feature itself: {partId, axisId}.
TEST_F(ZKBIds, AnAxisSystemIsItsPrefixAlone) {
  AxisSystem* axisSystem =
      b.AxisSystem(part, KVRMathAxis(KVRMathPoint(0, 0, 0), KVRMathVector(1, 0, 0),
                                     KVRMathVector(0, 1, 0), KVRMathVector(0, 0, 1)));
  ASSERT_TRUE(axisSystem);
  RGE* rge = TTRSBuilder::Container(part)->RGEOfSupport(static_cast<Feature*>(axisSystem));
  ASSERT_TRUE(rge);
  KVRIRGEGenerateZKBIds_var ids = Ids(rge);
  KVRRawCollPV paths;
  ASSERT_EQ(ids->GetZKBIdPaths(&paths, nullptr, nullptr), S_OK);
  // Narrowed to int like partId, to be comparable with the ids in the path.
  const int axisId = static_cast<int>(axisSystem->Tag());
  EXPECT_EQ(TakePaths(paths), (Paths{{partId, axisId}}));
  // Stored, the prefix loses its last id, which becomes the one tag.
  ASSERT_EQ(ids->SetZKBIds(nullptr), S_OK);
  EXPECT_EQ(Stored(rge, KVRRGEZKBIdPartAttribute), std::vector<int>{partId});
  EXPECT_EQ(Stored(rge, KVRRGEZKBIdAttribute), std::vector<int>{axisId});
}
