/*
 * Builds the 2D diagram of a set: a root bag holding the reps of its annotations and TTRS, with
 * the TTRS columns stacked downwards. BuildRep fills the root and then runs LayOutDiagram; a
 * 2D-diagram notification runs the layout alone, so it moves and frames what is there without
 * adding members. The layout first places the columns and gathers their extents, then frames the
 * root, then the columns, and last moves the root below an earlier set. The running depth y is
 * positive and is applied as a negative offset.
 */
#include "visu/KVRETPS2DGeoVisuSetK1K2.h"

#include "feature/KVRIAlias.h"
#include "feature/KVRILinkableObject.h"
#include "om/KVRIUnknownList.h"
#include "om/KVRRegistration.h"
#include "services/KVRIQDMClusterServices.h"
#include "services/KVRITPSTTRSServices.h"
#include "system/KVRTPSCheckProject.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMDocument.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPS2DGeoVisu.h"
#include "tolerancing/KVRITPSList.h"
#include "tolerancing/KVRTPSVisuNotifications.h"
#include "tree/KVRITPSSubNodeManager.h"
#include "ttrs/KVRITTRS.h"
#include "ttrs/KVRITTRSList.h"
#include "vis/KVRGeoVisuTie.h"
#include "vis/KVRIModelEvents.h"
#include "vis/KVRNotification.h"
#include "visu/KVR2DDiagramParts.h"
#include "visu/KVRITPSVisuUpdate.h"
#include "visu/KVRTPS2DBagRep.h"
#include "visu/KVRTPS2DDummyManipulator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kTPSTTRSServices = 1;
constexpr int kQDMClusterServices = 46;
constexpr IID kLeftOutOfDiagramIID = KVR_IID("{75A60F97-4006-11D3-A92C-006094B99C4B}");
// Margins of the set frame and of the column frames around the widest column content.
constexpr double kSetMargin = 5.0;
// Smaller than the set margin, so that column frames stay inside the set frame. Content from 0 to
// 40 gives a set frame from -5 to 45 and column frames from -3 to 43.
constexpr double kColumnMargin = 3.0;
constexpr double kHeightTolerance = 0.001;

KVR2DMatrix Translation(double iX, double iY) {
  KVR2DMatrix matrix;
  matrix.translation[0] = iX;
  matrix.translation[1] = iY;
  return matrix;
}

// The set's context kinds that have a diagram: part, product, process and model documents,
// clusters, and parts whose set says so (10).
bool HasDiagramContext(KVRBaseUnknown* iSet) {
  KVRIQDMClusterServices_var cluster;
  KVRQDMDocCtxType kind{};
  if (FAILED(KVRQDMInstantiateComponent(kQDMClusterServices, cluster.Out())) || !cluster ||
      FAILED(cluster->InWhichDoc(iSet, kind)))
    return false;
  // Kinds 8 and 9 are left out, and a set whose context cannot be found is treated in the same
  // way.
  return (kind >= 1 && kind <= 7) || kind == 10;
}

// The columns of a large set lie far apart: framing one reads it, its old frame and title
// (which it destroys) and its model object's name. Those of the columns a few places on start
// to load meanwhile, each step from what the step before brought in.
void PrefetchFraming(const std::vector<KVRHandler<KVRTPS2DBagRep>>& iColumns, std::size_t iAt) {
  // The distances shrink because each step reads what an earlier one loaded. For column 10, the
  // object is asked for at step 2, its child array at step 6 and its children at step 8, ready for
  // framing at step 10. These are hints, with no effect on the result.
  constexpr std::size_t kColumnAhead = 8;
  constexpr std::size_t kChildrenAhead = 4;
  constexpr std::size_t kFramesAhead = 2;
  if (iAt + kColumnAhead < iColumns.size())
    KVRPrefetchLines(iColumns[iAt + kColumnAhead].get(), sizeof(KVRTPS2DBagRep));
  if (iAt + kChildrenAhead < iColumns.size())
    if (const std::vector<KVRRep_var>* children = iColumns[iAt + kChildrenAhead]->GetChildren();
        children && !children->empty())
      __builtin_prefetch(children->data());
  if (iAt + kFramesAhead < iColumns.size()) {
    const KVRTPS2DBagRep& column = *iColumns[iAt + kFramesAhead];
    for (int i = 0, count = column.GetChildCount(); i < count; ++i)
      KVRPrefetchLines(column.GetChild(i), sizeof(KVR2DAnnotationTextRep));
  }
}

// Adds the object's rep to the root and reconnects the object under the set.
void AddMember(KVR2DBagRep& ioRoot, KVRIModelEvents& iSetEvents, KVRBaseUnknown* iMember) {
  // A member without a rep is neither added nor connected.
  KVRRep_var rep = KVRDiagramRepOf(iMember);
  if (!rep)
    return;
  ioRoot.AddChild(*rep);
  // Disconnecting first keeps a member that is already connected from being connected twice when
  // the diagram is built again.
  iSetEvents.DeconnectTo(iMember);
  iSetEvents.ConnectTo(iMember);
}

// Places the root below the diagram of the set before it in the document.
void PlaceBelowPreviousSet(KVRBaseUnknown* iSet, KVRTPS2DBagRep& ioRoot, int iGap) {
  KVRILinkableObject_var linkable(iSet);
  KVRIQDMDocument_var document(linkable ? linkable->GetLinkDocument() : nullptr);
  KVRITPSList_var sets;
  if (!document || FAILED(document->GetSetList(sets.OutTyped(), 0, 0, 0, 0)) || !sets)
    return;
  int position = -1;
  for (int i = 0, count = sets->Size(); i < count && position < 0; ++i)
    if (KVRComCmp(sets->At(i), iSet))
      position = i;
  // The search goes backwards from the set. For the first set, or one not found (position -1), the
  // loop does not run and the root stays where it is.
  for (int i = position - 1; i >= 0; --i) {
    KVRBaseUnknown_var previous = sets->At(i);
    KVRITPS2DGeoVisu_var visu(previous.get());
    if (!visu)
      continue;
    // The earlier set is asked to update before its yMin is read, since the shift depends on it.
    if (KVRITPSVisuUpdate_var update(previous.get()); update)
      update->ModifyVisu();
    KVRRep_var rep;
    if (FAILED(visu->GiveRep(rep.OutTyped())) || !rep)
      continue;
    // The nearest earlier set with a rep ends the search, even when that rep is of another class
    // and gives no shift.
    if (auto* above = dynamic_cast<KVRTPS2DBagRep*>(rep.get())) {
      // With yMin at -120 above and a gap of 10, the shift is -120 - 15 = -135.
      const double shift = above->yMin - 1.5 * iGap;
      ioRoot.SetMatrix(Translation(0.0, shift));
      // The bounds move along with the matrix, so the set after this one can measure from them.
      // The layout sets both afresh before each call, so shifts do not add up.
      ioRoot.yMin += shift;
      ioRoot.yMax += shift;
    }
    return;
  }
}

// The layout of the diagram, run at the build and again on every 2D-diagram notification.
void LayOutDiagram(KVRBaseUnknown* iSet, int iGap, KVRRep* iRoot) {
  KVRITPSTTRSServices_var services;
  KVRTPSInstantiateComponent(kTPSTTRSServices, services.Out());
  KVRIQDMSet_var set(iSet);
  KVRITTRSList_var ttrsList;
  // Leaving here keeps the root as it was, with no new bounds or frame.
  if (!services || !set || FAILED(set->GetTTRSList(ttrsList.OutTyped())) || !ttrsList)
    return;
  // With a gap of 10 and columns 20 and 30 high, the first lies at -10 and the second at -40, and
  // y ends at 80.
  double y = iGap;
  // Starting from 0 keeps x = 0 inside the frames wherever the columns lie.
  double xLo = 0.0, xHi = 0.0;
  std::vector<KVRHandler<KVRTPS2DBagRep>> columns;
  for (int t = 0, count = ttrsList->Size(); t < count; ++t) {
    KVRITTRS_var ttrs = ttrsList->At(t);
    KVRRep_var rep = KVRDiagramRepOf(ttrs);
    auto* column = dynamic_cast<KVRTPS2DBagRep*>(rep.get());
    if (!column)
      continue;
    column->SetMatrix(Translation(0.0, -y));
    KVRITPSList_var annotations;
    // A TTRS without annotations leaves y alone, so the next column takes the same offset, and it
    // gets no frame below.
    if (FAILED(services->GetTPSLinkedToTTRS(ttrs, annotations.OutTyped())) || !annotations ||
        annotations->Size() == 0)
      continue;
    columns.emplace_back(column);
    column->Reorder();
    // The annotation reps are children of the root, not of the column: they follow the
    // column's offset.
    for (int i = annotations->Size() - 1; i >= 0; --i) {
      KVRBaseUnknown_var annotation = annotations->At(i);
      if (!annotation || KVRAnswersInterface(annotation, kKVRDatumTargetIID))
        continue;
      KVRRep_var annotationRep = KVRDiagramRepOf(annotation);
      auto* bag = dynamic_cast<KVR2DBagRep*>(annotationRep.get());
      if (!bag || !bag->GetMatrix())
        continue;
      // The column's matrix is set outright, but this one starts from the rep's present offset:
      // with y at 40, a rep at (12, -4) goes to (12, -44).
      const KVR2DMatrix* placed = bag->GetMatrix();
      bag->SetMatrix(Translation(placed->translation[0], placed->translation[1] - y));
    }
    const double height = column->yMax - column->yMin;
    // A column of practically no height adds neither gap nor width, but stays in the list and is
    // still framed.
    if (height > kHeightTolerance) {
      y += iGap + height;
      xLo = std::min(xLo, column->xMin);
      xHi = std::max(xHi, column->xMax);
    }
  }
  if (auto* root = dynamic_cast<KVRTPS2DBagRep*>(iRoot)) {
    const double bottom = -y;
    const double left = xLo - kSetMargin;
    const double right = xHi + kSetMargin;
    root->SetShowMode(0, 0);
    root->xMin = left;
    root->xMax = right;
    root->yMin = bottom;
    root->yMax = 0.0;
    KVRIAlias_var alias(iSet);
    const KVRUnicodeString title = alias ? alias->GetAlias() : KVRUnicodeString();
    // A set that shows no column gets no frame.
    root->ReplaceCadre(left, right, bottom, 0.0, alias ? &title : nullptr,
                       std::fabs(-bottom - iGap) > kHeightTolerance);
  }
  // Framing needs a loop of its own because all columns share the widest extents, known only after
  // the last one is placed.
  for (std::size_t c = 0; c < columns.size(); ++c) {
    PrefetchFraming(columns, c);
    columns[c]->BuildCadre(xLo - kColumnMargin, xHi + kColumnMargin, 0.0, 0.0);
  }
  // This comes last because it shifts the bounds set above.
  if (auto* root = dynamic_cast<KVRTPS2DBagRep*>(iRoot))
    PlaceBelowPreviousSet(iSet, *root, iGap);
}

} // namespace

KVRETPS2DGeoVisuSetK1K2::KVRETPS2DGeoVisuSetK1K2() = default;

KVRETPS2DGeoVisuSetK1K2::~KVRETPS2DGeoVisuSetK1K2() = default;

KVRRep* KVRETPS2DGeoVisuSetK1K2::BuildRep() {
  KVRHandler<KVRTPS2DBagRep> root;
  // The handler owns the new root until Detach passes that reference to the caller, on the early
  // return as well.
  root.Attach(new KVRTPS2DBagRep);
  KVRBaseUnknown* setObject = GetImpl();
  KVRIModelEvents_var events(setObject);
  // Without model events or a context that has a diagram, the caller gets an empty root, not null.
  if (!events || !HasDiagramContext(setObject))
    return root.Detach();
  if (KVRIQDMSet_var set(setObject); set) {
    // In this project mode the annotations come grouped by sub-node. The sub-node reps join the
    // root directly, without the reconnection that AddMember does.
    if (KVRTPSCheckProject("TPSWJT10", 10)) {
      KVRITPSSubNodeManager_var manager(setObject);
      KVRIUnknownList_var subNodes;
      if (manager && SUCCEEDED(manager->ListSubNodes(subNodes.OutTyped())) && subNodes)
        for (int i = 0, count = subNodes->Size(); i < count; ++i)
          if (KVRRep_var rep = KVRDiagramRepOf(subNodes->At(i)); rep)
            root->AddChild(*rep);
    } else {
      KVRITPSList_var annotations;
      if (SUCCEEDED(set->GetAnnotations(annotations.OutTyped())) && annotations)
        for (int i = 0, count = annotations->Size(); i < count; ++i) {
          KVRBaseUnknown_var annotation = annotations->At(i);
          if (!annotation || KVRAnswersInterface(annotation, kLeftOutOfDiagramIID) ||
              KVRAnswersInterface(annotation, kKVRDatumTargetIID))
            continue;
          AddMember(*root, *events, annotation);
        }
    }
    // The TTRS are added in both modes; their reps are the columns that the layout stacks.
    KVRITTRSList_var ttrsList;
    if (SUCCEEDED(set->GetTTRSList(ttrsList.OutTyped())) && ttrsList)
      for (int i = 0, count = ttrsList->Size(); i < count; ++i)
        AddMember(*root, *events, KVRITTRS_var(ttrsList->At(i)));
  }
  // Dragging in the diagram changes nothing.
  _manipulator = std::make_unique<KVRTPS2DDummyManipulator>(root.get());
  // The root is passed in because it has not been returned yet; ModifyRep passes GetRep() instead.
  LayOutDiagram(setObject, _gap, root);
  return root.Detach();
}

int KVRETPS2DGeoVisuSetK1K2::ModifyRep(KVRNotification& iNotification) {
  if (iNotification.IsAKindOf("KVRTPSModifyForVisu2D")) {
    // If there is no rep yet, the columns are still placed and framed, while the steps on the root
    // are skipped.
    LayOutDiagram(GetImpl(), _gap, GetRep());
    return 1;
  }
  // Related surfaces do not appear in this diagram, so the notification is answered as handled
  // with nothing redrawn.
  if (iNotification.IsAKindOf("KVRTPSModifyForRelatedSurf"))
    return 1;
  return KVRExtIVisu::ModifyRep(iNotification);
}

using TIEKVRITPS2DGeoVisuKVRETPS2DGeoVisuSetK1K2 =
    KVRGeoVisuTie<KVRITPS2DGeoVisu, KVRETPS2DGeoVisuSetK1K2>;
KVR_IMPLEMENT_CLASS(KVRETPS2DGeoVisuSetK1K2, DataExtension, "KVRTPSSet")
KVR_EXTENSION_OF(KVRETPS2DGeoVisuSetK1K2, "KVR_*TOLERANC_TOLA")
KVR_EXTENSION_OF(KVRETPS2DGeoVisuSetK1K2, "KVR_*TOLERANC_TOLP")
KVR_TIE_FORWARDER_ENTRY(KVRITPS2DGeoVisu, KVRETPS2DGeoVisuSetK1K2,
                        TIEKVRITPS2DGeoVisuKVRETPS2DGeoVisuSetK1K2)
