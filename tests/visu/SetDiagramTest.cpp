// The 2D diagram of annotation sets: TTRS columns, set frame and title, context kinds, sub-node
// and annotation membership, successive sets of a document, and the re-layout.
#include "fixture/ModelBuilderTTRS.h"
#include "system/KVRTPSCheckProject.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPS2DGeoVisu.h"
#include "tolerancing/KVRTPSVisuNotifications.h"
#include "om/KVRIUnknownList.h"
#include "tree/KVRITPSSubNodeManager.h"
#include "vis/KVRGeoVisuTie.h"
#include "vis/KVRIModelEvents.h"
#include "visu/KVR2DDiagramParts.h"
#include "visu/KVR2DPolygonRep.h"
#include "visu/KVRTPS2DBagRep.h"
#include "visu/KVRTPS2DTextRep.h"
#include "KVRTestSupport.h"
#include "VisuTestModel.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

using kvrhost::TTRSBuilder;

class SetDiagramTest : public VisuTestModel {
protected:
  KVRBaseUnknown* Itf(kvrhost::AnnotationSet* iSet) { return static_cast<KVRIQDMSet*>(iSet); }
  KVRBaseUnknown* Itf(kvrhost::Annotation* iAnnotation) {
    return static_cast<KVRITPS*>(iAnnotation);
  }
  KVRBaseUnknown* Itf(kvrhost::TTRS* iTTRS) { return static_cast<KVRITTRS*>(iTTRS); }
  // A TTRS on the face with one flatness of the given 2D height pointing at it.
  kvrhost::TTRS* Column(kvrhost::AnnotationSet* iSet, const char* iFace, int iHeight) {
    kvrhost::TTRS* ttrs = TTRSBuilder::TTRS(iSet, {body->FindFace(iFace)});
    kvrhost::Annotation* flatness = b.Tolerance(iSet, kvrhost::Characteristic::Flatness, 0.05);
    b.SetInteger(flatness, "Visu2DHeight", iHeight);
    TTRSBuilder::SetTTRS(flatness, {ttrs});
    return ttrs;
  }
  KVRTPS2DBagRep* Root(kvrhost::AnnotationSet* iSet) {
    _kept.push_back(KVRDiagramRepOf(Itf(iSet)));
    return dynamic_cast<KVRTPS2DBagRep*>(_kept.back().get());
  }
  KVRExtIVisu* Extension(kvrhost::AnnotationSet* iSet) {
    KVRITPS2DGeoVisu_var visu(Itf(iSet));
    return dynamic_cast<KVRGeoVisuForwarder*>(visu.get())->VisuExtension();
  }

  std::vector<KVRRep_var> _kept;
};

TEST_F(SetDiagramTest, ColumnsStackInsideTheSetFrame) {
  set->SetAlias("ISO set");
  kvrhost::TTRS* first = Column(set, "Bottom", 10);
  kvrhost::TTRS* second = Column(set, "Top", 15);
  KVRTPS2DBagRep* root = Root(set);
  ASSERT_TRUE(root);
  auto* firstColumn = dynamic_cast<KVRTPS2DBagRep*>(KVRDiagramRepOf(Itf(first)).get());
  auto* secondColumn = dynamic_cast<KVRTPS2DBagRep*>(KVRDiagramRepOf(Itf(second)).get());
  ASSERT_TRUE(firstColumn && secondColumn);
  EXPECT_DOUBLE_EQ(TranslationY(firstColumn), -8.0);
  EXPECT_DOUBLE_EQ(TranslationY(secondColumn), -36.0);
  EXPECT_DOUBLE_EQ(firstColumn->yMin, -20.0);
  EXPECT_DOUBLE_EQ(secondColumn->yMin, -30.0);
  EXPECT_DOUBLE_EQ(root->yMin, -74.0);
  EXPECT_DOUBLE_EQ(root->yMax, 0.0);
  // The columns' content is 20 wide with 6.0 margins: the set frame adds 5.0 on each side.
  EXPECT_DOUBLE_EQ(root->xMin, -21.0);
  EXPECT_DOUBLE_EQ(root->xMax, 21.0);
  int show1 = -1, show2 = -1;
  root->GetShowMode(show1, show2);
  EXPECT_EQ(show1, 0);
  EXPECT_EQ(show2, 0);

  auto frames = ChildrenOfKind<KVR2DPolygonRep>(*root);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0]->GetPoints(), (std::vector<double>{-21, -74, -21, 0, 21, 0, 21, -74}));
  auto titles = ChildrenOfKind<KVRTPS2DTextRep>(*root);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0]->GetText(), KVRUnicodeString("ISO set"));
  EXPECT_FLOAT_EQ(titles[0]->GetHeight(), 2.8f);
  // Every column frame is the union plus 3.0 on each side.
  for (KVRTPS2DBagRep* column : {firstColumn, secondColumn}) {
    auto columnFrames = ChildrenOfKind<KVR2DPolygonRep>(*column);
    ASSERT_EQ(columnFrames.size(), 1u);
    EXPECT_DOUBLE_EQ(columnFrames[0]->GetPoints()[0], -19.0);
    EXPECT_DOUBLE_EQ(columnFrames[0]->GetPoints()[4], 19.0);
  }
  // The annotation reps are children of the root and follow their column.
  kvrhost::Annotation* firstFlatness = set->Annotations()[0];
  KVRRep_var annotationRep = KVRDiagramRepOf(Itf(firstFlatness));
  EXPECT_DOUBLE_EQ(TranslationY(annotationRep), -8.0 - 10.0);
  EXPECT_EQ(annotationRep->GetParent(0), root);
}

TEST_F(SetDiagramTest, TTRSWithoutAnnotationsHaveNoRepAndNoColumn) {
  kvrhost::TTRS* lonely = TTRSBuilder::TTRS(set, {body->FindFace("Bottom")});
  set->SetAlias("Empty");
  EXPECT_FALSE(KVRDiagramRepOf(Itf(lonely)));
  KVRTPS2DBagRep* root = Root(set);
  ASSERT_TRUE(root);
  // y stays at the gap: no set frame and no title.
  EXPECT_DOUBLE_EQ(root->yMin, -8.0);
  EXPECT_EQ(root->GetChildCount(), 0);
}

TEST_F(SetDiagramTest, OnlyKnownContextsHaveADiagram) {
  struct Case {
    const char* kind;
    int children;
  };
  for (const Case& c : {Case{"KVRProcess", 2}, Case{"KVRDrawing", 0}}) {
    kvrhost::Document* document = b.OtherDocument(c.kind, std::string("Doc") + c.kind);
    kvrhost::AnnotationSet* other =
        b.AnnotationSet(kvrhost::PartRef{document, nullptr, nullptr}, "ISO", 4);
    ASSERT_TRUE(other);
    b.Text(other, "note");
    b.Text(other, "second");
    KVRTPS2DBagRep* root = Root(other);
    ASSERT_TRUE(root) << c.kind;
    EXPECT_EQ(root->GetChildCount(), c.children) << c.kind;
  }
}

TEST_F(SetDiagramTest, MembersFromAnnotationsOrSubNodes) {
  kvrhost::DatumAnnotation* datum = b.Datum(set, "A");
  b.Target(datum, "A1");
  b.Frame(set, "A");
  b.Text(set, "note");
  // Without the project switch: the annotations themselves, frames and targets left out.
  KVRTPS2DBagRep* root = Root(set);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetChildCount(), 2);
  for (const KVRRep_var& child : *root->GetChildren())
    EXPECT_TRUE(child->GetModel() == Itf(datum)->GetImpl() ||
                child->GetModel() == Itf(set->Annotations().back())->GetImpl());

  kvrhost::AnnotationSet* grouped = b.AnnotationSet(part, "ISO", 4);
  b.Datum(grouped, "B");
  b.Text(grouped, "other");
  kvrhost::ScopedProjectSwitch on("TPSWJT10", 10, true);
  KVRTPS2DBagRep* groupedRoot = Root(grouped);
  ASSERT_TRUE(groupedRoot);
  // One rep per sub-node the manager lists, each a bag of its displayed members' reps: the
  // datum and the text are found in two of them.
  KVRITPSSubNodeManager_var manager(Itf(grouped));
  KVRIUnknownList_var subNodes;
  ASSERT_EQ(manager->ListSubNodes(subNodes.OutTyped()), S_OK);
  ASSERT_EQ(groupedRoot->GetChildCount(), subNodes->Size());
  int members = 0;
  for (const KVRRep_var& child : *groupedRoot->GetChildren()) {
    EXPECT_STREQ(child->ClassName(), "KVR2DBagRep");
    members += static_cast<int>(child->GetChildren()->size());
  }
  EXPECT_EQ(members, 2);
}

TEST_F(SetDiagramTest, SecondSetOfADocumentGoesBelowTheFirst) {
  Column(set, "Bottom", 10);
  kvrhost::AnnotationSet* next = b.AnnotationSet(part, "ISO", 4);
  Column(next, "Top", 15);
  KVRTPS2DBagRep* nextRoot = Root(next);
  KVRTPS2DBagRep* firstRoot = Root(set);
  ASSERT_TRUE(nextRoot && firstRoot);
  EXPECT_DOUBLE_EQ(firstRoot->yMin, -36.0);
  EXPECT_FALSE(firstRoot->GetMatrix());
  // 1.5 gaps below the bottom of the first.
  EXPECT_DOUBLE_EQ(TranslationY(nextRoot), -48.0);
  EXPECT_DOUBLE_EQ(nextRoot->yMax, -48.0);
  EXPECT_DOUBLE_EQ(nextRoot->yMin, -48.0 - 46.0);
}

TEST_F(SetDiagramTest, DiagramNotificationsLayTheDiagramOutAgain) {
  kvrhost::TTRS* bottom = Column(set, "Bottom", 10);
  KVRTPS2DBagRep* root = Root(set);
  ASSERT_TRUE(root);
  EXPECT_DOUBLE_EQ(root->yMin, -36.0);
  // A second annotation on the column: nothing moves until the diagram is told.
  kvrhost::Annotation* datum = b.Datum(set, "A");
  TTRSBuilder::SetTTRS(datum, {bottom});
  KVRExtIVisu* extension = Extension(set);
  KVRTPSModifyForRelatedSurf related(Itf(set));
  EXPECT_EQ(extension->ModifyRep(related), 1);
  KVRModify other(Itf(set), KVRBaseUnknown::ClassIID, 1);
  EXPECT_EQ(extension->ModifyRep(other), 0);
  EXPECT_DOUBLE_EQ(root->yMin, -36.0);
  KVRTPSModifyForVisu2D diagram(Itf(set));
  EXPECT_EQ(extension->ModifyRep(diagram), 1);
  EXPECT_DOUBLE_EQ(root->yMin, -44.0);
  // Dispatched on the set's model events, the notification reaches the diagram too; the
  // frame is replaced, not doubled.
  b.SetInteger(datum, "Visu2DHeight", 4);
  KVRIModelEvents_var events(Itf(set));
  events->Dispatch(diagram);
  EXPECT_DOUBLE_EQ(root->yMin, -44.0);
  EXPECT_EQ(ChildrenOfKind<KVR2DPolygonRep>(*root).size(), 1u);
  EXPECT_EQ(ChildrenOfKind<KVRTPS2DTextRep>(*root).size(), 1u);
}

} // namespace
