// The 2D representation classes of the diagrams: stacking of a column, its frame and title,
// the title text rep and the inert manipulator.
#include "om/KVRObject.h"
#include "system/KVRTPSPurify.h"
#include "tolerancing/KVRITPS.h"
#include "vis/KVR2DRep.h"
#include "visu/KVR2DPolygonRep.h"
#include "visu/KVRTPS2DBagRep.h"
#include "visu/KVRTPS2DDummyManipulator.h"
#include "visu/KVRTPS2DTextRep.h"
#include "KVRTestSupport.h"
#include "VisuTestModel.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

// The 2D rep of one annotation, as the visualisation library gives it: a bag whose first child
// is the text block.
KVRHandler<KVR2DBagRep> AnnotationBag(double iWidth, double iHeight) {
  KVRHandler<KVR2DBagRep> bag;
  bag.Attach(new KVR2DBagRep);
  KVRRep_var block;
  block.Attach(new KVR2DAnnotationRep(iWidth, iHeight));
  bag->AddChild(*block);
  return bag;
}

class Diagram2DRepTest : public VisuTestModel {
protected:
  KVRHandler<KVRTPS2DBagRep> NewColumn() {
    KVRHandler<KVRTPS2DBagRep> column;
    column.Attach(new KVRTPS2DBagRep);
    return column;
  }
  void SetHeight(kvrhost::Annotation* iAnnotation, int iHeight) {
    b.SetInteger(iAnnotation, "Visu2DHeight", iHeight);
  }
};

TEST_F(Diagram2DRepTest, ChildrenStackAtTwiceTheirHeight) {
  auto column = NewColumn();
  // Walked from the last child to the first: heights 2, 4 and 2 in walk order.
  auto first = AnnotationBag(10, 2);
  auto second = AnnotationBag(30, 4);
  auto third = AnnotationBag(20, 2);
  for (KVR2DBagRep* child : {first.get(), second.get(), third.get()})
    column->AddChild(*child);
  column->ReorderTolerance();
  EXPECT_DOUBLE_EQ(column->yMin, -16.0);
  EXPECT_DOUBLE_EQ(column->yMax, 0.0);
  EXPECT_DOUBLE_EQ(TranslationY(third), -2.0);
  EXPECT_DOUBLE_EQ(TranslationY(second), -8.0);
  EXPECT_DOUBLE_EQ(TranslationY(first), -14.0);
  // The widest block and the 6.0 margin.
  EXPECT_DOUBLE_EQ(column->xMin, -21.0);
  EXPECT_DOUBLE_EQ(column->xMax, 21.0);
  // A column without identificator reorders its children the same way.
  third->SetMatrix(KVR2DMatrix());
  column->Reorder();
  EXPECT_DOUBLE_EQ(TranslationY(third), -2.0);
  EXPECT_DOUBLE_EQ(column->yMin, -16.0);
}

TEST_F(Diagram2DRepTest, FlaggedEmptyAndOtherRepsTakeNoPlace) {
  auto column = NewColumn();
  auto shown = AnnotationBag(20, 4);
  auto flagged = AnnotationBag(20, 4);
  flagged->SetStateFlags(0x08);
  KVRHandler<KVR2DBagRep> empty;
  empty.Attach(new KVR2DBagRep);
  KVRRep_var plain;
  plain.Attach(new KVR2DRep);
  for (KVRRep* child : {static_cast<KVRRep*>(shown.get()), static_cast<KVRRep*>(flagged.get()),
                        static_cast<KVRRep*>(empty.get()), plain.get()})
    column->AddChild(*child);
  // A bag whose first child is neither a text block nor a bag measures an empty box: it is
  // placed but takes no height.
  KVRHandler<KVR2DBagRep> unmeasured;
  unmeasured.Attach(new KVR2DBagRep);
  KVRRep_var inside;
  inside.Attach(new KVR2DRep);
  unmeasured->AddChild(*inside);
  column->AddChild(*unmeasured);
  column->ReorderTolerance();
  EXPECT_DOUBLE_EQ(column->yMin, -8.0);
  EXPECT_FALSE(flagged->GetMatrix());
  EXPECT_FALSE(empty->GetMatrix());
  ASSERT_TRUE(unmeasured->GetMatrix());
  EXPECT_DOUBLE_EQ(TranslationY(unmeasured), 0.0);
  EXPECT_DOUBLE_EQ(TranslationY(shown), -4.0);
  // A column without children keeps its bottom.
  auto bare = NewColumn();
  bare->yMin = -5.0;
  bare->ReorderTolerance();
  EXPECT_DOUBLE_EQ(bare->yMin, -5.0);
  EXPECT_DOUBLE_EQ(bare->xMin, 0.0);
}

TEST_F(Diagram2DRepTest, NestedColumnsAreReorderedBeforeTheyAreMeasured) {
  auto outer = NewColumn();
  auto middle = NewColumn();
  auto inner = NewColumn();
  auto annotation = AnnotationBag(20, 4);
  inner->AddChild(*annotation);
  middle->AddChild(*inner);
  outer->AddChild(*middle);
  outer->Reorder();
  EXPECT_DOUBLE_EQ(inner->yMin, -8.0);
  EXPECT_DOUBLE_EQ(inner->xMin, -16.0);
  EXPECT_DOUBLE_EQ(middle->yMin, -8.0);
  EXPECT_DOUBLE_EQ(middle->xMin, -22.0);
  EXPECT_DOUBLE_EQ(outer->yMin, -8.0);
  EXPECT_DOUBLE_EQ(outer->xMax, 28.0);
  ASSERT_TRUE(inner->GetMatrix());
  EXPECT_DOUBLE_EQ(inner->GetMatrix()->translation[1], 0.0);
  EXPECT_DOUBLE_EQ(TranslationY(annotation), -4.0);
}

TEST_F(Diagram2DRepTest, ColumnOfATTRSStacksItsAnnotationsButNoTargets) {
  kvrhost::TTRS* bottom = kvrhost::TTRSBuilder::TTRS(set, {body->FindFace("Bottom")});
  kvrhost::DatumAnnotation* datum = b.Datum(set, "A");
  kvrhost::Annotation* flatness = b.Tolerance(set, kvrhost::Characteristic::Flatness, 0.05);
  kvrhost::Annotation* target = b.Target(datum, "A1");
  SetHeight(flatness, 5);
  for (kvrhost::Annotation* annotation :
       {static_cast<kvrhost::Annotation*>(datum), flatness, target})
    kvrhost::TTRSBuilder::SetTTRS(annotation, {bottom});
  auto column = NewColumn();
  column->SetModel(static_cast<KVRITTRS*>(bottom));
  column->Reorder();
  // 4 for the datum, 5 for the flatness, twice each; the target takes no place.
  EXPECT_DOUBLE_EQ(column->yMin, -18.0);
  EXPECT_DOUBLE_EQ(column->xMin, -16.0);

  // The TTRS loses its annotations: the extents are reset, the stale bottom stays.
  auto lonely = NewColumn();
  kvrhost::TTRS* top = kvrhost::TTRSBuilder::TTRS(set, {body->FindFace("Top")});
  lonely->SetModel(static_cast<KVRITTRS*>(top));
  lonely->xMin = -3.0;
  lonely->yMax = 2.0;
  lonely->Reorder();
  EXPECT_DOUBLE_EQ(lonely->xMin, 0.0);
  EXPECT_DOUBLE_EQ(lonely->yMax, 0.0);
  EXPECT_DOUBLE_EQ(lonely->yMin, 0.0);
  lonely->BuildCadre(0, 0, 0, 0);
  EXPECT_EQ(lonely->GetChildCount(), 0);
  // A null TTRS changes nothing.
  lonely->xMin = -3.0;
  lonely->ReorderTTRS(nullptr);
  EXPECT_DOUBLE_EQ(lonely->xMin, -3.0);
}

TEST_F(Diagram2DRepTest, FrameAndTitleReplaceTheFormerOnes) {
  kvrhost::TTRS* bottom = kvrhost::TTRSBuilder::TTRS(set, {body->FindFace("Bottom")});
  static_cast<kvrhost::Feature*>(bottom)->SetAlias("Bottom TTRS");
  auto column = NewColumn();
  column->SetModel(static_cast<KVRITTRS*>(bottom));
  column->xMin = -16.0;
  column->xMax = 16.0;
  column->yMin = -8.0;
  auto annotation = AnnotationBag(20, 4);
  column->AddChild(*annotation);

  column->BuildCadre(0, 0, 0, 0);
  auto frames = ChildrenOfKind<KVR2DPolygonRep>(*column);
  auto titles = ChildrenOfKind<KVRTPS2DTextRep>(*column);
  ASSERT_EQ(frames.size(), 1u);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(frames[0]->GetPoints(), (std::vector<double>{-16, -8, -16, 0, 16, 0, 16, -8}));
  EXPECT_EQ(frames[0]->GetColor(), 249);
  EXPECT_EQ(frames[0]->GetThickness(), 2);
  EXPECT_EQ(titles[0]->GetText(), KVRUnicodeString("Bottom TTRS"));
  EXPECT_FLOAT_EQ(titles[0]->GetHeight(), 32.0f / 15.0f);
  EXPECT_FLOAT_EQ(titles[0]->GetPosition()[0], -16.0f);
  EXPECT_EQ(titles[0]->GetColor(), 249);
  EXPECT_EQ(titles[0]->GetAnchor(), 0);

  // A second frame replaces the first; only the right edge moves, the fields stay.
  column->BuildCadre(0, 19.0, 0, 0);
  frames = ChildrenOfKind<KVR2DPolygonRep>(*column);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(ChildrenOfKind<KVRTPS2DTextRep>(*column).size(), 1u);
  EXPECT_EQ(frames[0]->GetPoints(), (std::vector<double>{-16, -8, -16, 0, 19, 0, 19, -8}));
  EXPECT_DOUBLE_EQ(column->xMax, 16.0);
  EXPECT_EQ(column->GetChildCount(), 3);

  // No height left: the old pair goes, no new one comes.
  column->yMin = 0.0;
  column->BuildCadre(0, 0, 0, 0);
  EXPECT_EQ(column->GetChildCount(), 1);
}

TEST_F(Diagram2DRepTest, WithoutAnAliasNoFrameIsBuilt) {
  auto column = NewColumn();
  column->yMin = -8.0;
  column->BuildCadre(0, 0, 0, 0);
  EXPECT_EQ(column->GetChildCount(), 0);
  KVRBaseUnknown_var plain;
  plain.Attach(new KVRObject("KVRTestPlain"));
  column->SetModel(plain);
  column->BuildCadre(-10, 10, -8, 0);
  EXPECT_EQ(column->GetChildCount(), 0);
}

TEST_F(Diagram2DRepTest, TitleBoxAndTracking) {
  KVRTPSPurifyEnv = 1;
  {
    const float position[2] = {-21.0f, 0.0f};
    KVRHandler<KVRTPS2DTextRep> title;
    title.Attach(new KVRTPS2DTextRep(position, KVRUnicodeString("Set"), 0, 2.8f));
    auto column = NewColumn();
    EXPECT_EQ(kvrhost::PurifyTrackedCount(), 2);
    // The box from (x, 10.0, y, 10.0) in the box's (xMin, xMax, yMin, yMax) order.
    EXPECT_DOUBLE_EQ(title->GetBoundingElement().GetXMin(), -21.0);
    EXPECT_DOUBLE_EQ(title->GetBoundingElement().GetXMax(), 10.0);
    EXPECT_DOUBLE_EQ(title->GetBoundingElement().GetYMax(), 10.0);
  }
  EXPECT_EQ(kvrhost::PurifyTrackedCount(), 0);
  KVRTPSPurifyEnv = 0;
}

TEST_F(Diagram2DRepTest, EditingThroughTheDummyManipulatorChangesNothing) {
  auto annotation = AnnotationBag(20, 4);
  KVR2DMatrix placed;
  placed.translation[1] = -6.0;
  annotation->SetMatrix(placed);
  KVRTPS2DDummyManipulator command(annotation);
  KVR2DManipulator* manipulator = command.GetManipulator();
  ASSERT_TRUE(manipulator);
  EXPECT_EQ(manipulator->GetName().str(), "TPSSetDummyManipulator");
  EXPECT_EQ(manipulator->GetFather(), &command);
  EXPECT_EQ(manipulator->GetRep(), annotation.get());
  // The edit reaches the empty callback and nothing else.
  EXPECT_EQ(manipulator->Edit(), 1);
  EXPECT_DOUBLE_EQ(TranslationY(annotation), -6.0);
  EXPECT_EQ(annotation->GetChildCount(), 1);
}

} // namespace
