/*
 * Sorts the annotations, views, captures and geometries of a tolerancing set or view into kinds,
 * and hands out one tree sub-node per kind. The constructor makes the sub-nodes up front, and
 * ChangeComponentState gives them up on the move to state 2, after which lookups find none. Each
 * query first asks OwnerOf what the manager extends, since one class serves sets, views and
 * extraction views. Annotations then pass through KindOf inside Classify, which either counts all
 * kinds for ListNonEmptySubNodes or collects one kind for GetMembersOfKind. GetSubNodeOfObject
 * uses the same table in the other direction, from an object to its sub-node.
 */
#include "tree/KVRETPSSubNodeManager.h"

#include "feature/KVRIContainer.h"
#include "feature/KVRISpecObject.h"
#include "feature/LifeCycleObject.h"
#include "om/KVRInstantiateComponent.h"
#include "om/KVRRegistration.h"
#include "system/KVRTPSCheckProject.h"
#include "tolerancing/KVRIQDMCGAvailability.h"
#include "tolerancing/KVRIQDMComplementaryFeature.h"
#include "tolerancing/KVRIQDMGeometry.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPSDimVisu.h"
#include "tolerancing/KVRITPSEditorUIQDMInfraSettingAtt.h"
#include "tolerancing/KVRITPSEdgeOfUndefinedShape.h"
#include "tolerancing/KVRITPSExtractionView.h"
#include "tolerancing/KVRITPSLabel.h"
#include "tolerancing/KVRITPSRestrictedArea.h"
#include "tolerancing/KVRITPSSet.h"
#include "tolerancing/KVRITPSTable.h"
#include "tolerancing/KVRITPSTextVisu.h"
#include "tolerancing/KVRITPSTransitionAnnotation.h"
#include "tolerancing/KVRITPSType.h"
#include "tolerancing/KVRITPSView.h"
#include "ttrs/KVRITTRS.h"
#include "tree/KVRITPSSubNode.h"
#include "tree/KVRITPSSubNodeManager.h"
#include "tree/KVRTPSSubNode.h"
#include "vis/KVRIModelEvents.h"
#include "vis/KVRNotification.h"

#include <algorithm>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

constexpr IID kDatumElement = KVR_IID("{75A60F7F-4006-11D3-A92C-006094B99C4B}");
constexpr IID kDatum = KVR_IID("{75A60F95-4006-11D3-A92C-006094B99C4B}");
constexpr IID kReferenceFrame = KVR_IID("{335352E6-432A-11D3-A92D-006094B99C4B}");
constexpr IID kToleranceFamilies[] = {KVR_IID("{75A60F7A-4006-11D3-A92C-006094B99C4B}"),
                                      KVR_IID("{75A60F7B-4006-11D3-A92C-006094B99C4B}"),
                                      KVR_IID("{75A60F7C-4006-11D3-A92C-006094B99C4B}"),
                                      KVR_IID("{75A60F7D-4006-11D3-A92C-006094B99C4B}")};
constexpr IID kDimensionFamily = KVR_IID("{75A60F7E-4006-11D3-A92C-006094B99C4B}");
constexpr IID kNonSemantic = KVR_IID("{F4A2D395-3DDC-11D3-A929-006094B99C4B}");
// Compared with the type identifier, and only after the super-type has matched kNonSemantic. The
// same goes for the single identifiers that follow, up to kCapture.
constexpr IID kNoteTypes[] = {KVR_IID("{F4A2D394-3DDC-11D3-A929-006094B99C4B}"),
                              KVR_IID("{75A60F98-4006-11D3-A92C-006094B99C4B}"),
                              KVR_IID("{7011EB28-75CD-11D5-9EE4-00508B13182D}"),
                              KVRITPSTable::ClassIID, KVRITPSLabel::ClassIID};
constexpr IID kWeld = KVR_IID("{3DCCD85D-CCB2-11D3-9474-0004AC96129F}");
constexpr IID kRoughness = KVR_IID("{75A60F9A-4006-11D3-A92C-006094B99C4B}");
constexpr IID kNonSemanticDimension = KVR_IID("{53CE38E6-93B9-11D4-907C-0004AC96DF1D}");
constexpr IID kNonSemanticDatums[] = {KVR_IID("{7CECB0FC-A0ED-11D3-A94E-006094B99C4B}"),
                                      KVR_IID("{A78A75CB-3C88-11D4-94B1-0004AC96129F}")};
constexpr IID kNonSemanticGDT = KVR_IID("{75A60F80-4006-11D3-A92C-006094B99C4B}");
constexpr IID kNonSemanticDimension2 = KVR_IID("{EA0E21C4-7F38-456D-A94C-B0C32CD3CEAD}");
constexpr IID kCapture = KVR_IID("{C0074552-099B-11D6-BE99-0003479EC69D}");
// Compared with the super-type, like the single identifiers after it up to kConstructedGeometry;
// the type identifier plays no part in those rows.
constexpr IID kDeviations[] = {KVR_IID("{C17F1520-A3EF-11D3-A951-006094B99C4B}"),
                               KVR_IID("{F1392812-9F76-11D4-84FA-00008656F176}")};
constexpr IID kDistance = KVR_IID("{20237AB2-0831-11D5-856E-00008656F176}");
constexpr IID kAnalysisVariation = KVR_IID("{B0F4328E-C20C-11D5-AB49-00306E0AA2F3}");
constexpr IID kMorphingVariation = KVR_IID("{BBA0626D-D712-4A5F-80A8-743D179AF7BB}");
constexpr IID kGravity = KVR_IID("{DFF5B513-7D6B-4CF3-8E68-6E7229DE5D96}");
constexpr IID kConstructedGeometry = KVR_IID("{8C4CF0D0-CEE1-11D6-BEC6-000347C379C9}");
// The same identifier serves twice: KindOf compares it with a type identifier, while
// GetSubNodeOfObject passes it to QueryInterface for objects that have no KVRITPSType.
constexpr IID kCaptureInterface = kCapture;

template <std::size_t N> bool OneOf(const IID& iIID, const IID (&iList)[N]) {
  for (const IID& candidate : iList)
    if (candidate == iIID)
      return true;
  return false;
}

// The test a member of a kind found through its row passes in tree mode.
enum class RowTest { None, Visu, Text };

// Where the rows of the type table put a member.
enum class TableUse {
  Members, // the classification of a set's or view's annotations
  Object,  // the sub-node of one object: the captures row and the geometries row apply too
};

// The kind of a member from its super-type and type identifiers, the rows tried from the top;
// 0 for none.
KVRTPSSubNodeType KindOf(const IID& iType, const IID& iSuperType, TableUse iUse,
                         RowTest& oTest) {
  // Reset first, so that a row without a test never leaves the caller with the value of an earlier
  // member.
  oTest = RowTest::None;
  if (iSuperType == kDatumElement) {
    if (iType == kDatum)
      return KVRTPSSubNodeDatums;
    // The super-type alone does not settle the kind here: a type that is neither of the two gives
    // 0, and no later row is tried.
    return iType == kReferenceFrame ? KVRTPSSubNodeType{KVRTPSSubNodeReferenceFrames} : 0u;
  }
  if (OneOf(iSuperType, kToleranceFamilies))
    return KVRTPSSubNodeGeomTolerances;
  if (iSuperType == kDimensionFamily) {
    // The test is only reported, not made. Classify applies it in tree mode, and
    // GetSubNodeOfObject ignores it.
    oTest = RowTest::Visu;
    return KVRTPSSubNodeDimensions;
  }
  if (iSuperType == kNonSemantic) {
    if (OneOf(iType, kNoteTypes)) {
      oTest = RowTest::Text;
      return KVRTPSSubNodeNotes;
    }
    if (iType == kWeld)
      return KVRTPSSubNodeWelds;
    if (iType == kRoughness)
      return KVRTPSSubNodeRoughness;
    if (iType == kNonSemanticDimension) {
      oTest = RowTest::Visu;
      return KVRTPSSubNodeDimensions;
    }
    if (OneOf(iType, kNonSemanticDatums))
      return KVRTPSSubNodeDatums;
    if (iType == kNonSemanticGDT)
      return KVRTPSSubNodeGeomTolerances;
    if (iType == kNonSemanticDimension2)
      return KVRTPSSubNodeDimensions;
    // A set's captures come from GetCaptures, not from its annotation list, so a member query gets
    // 0 here and a capture is not taken up twice.
    if (iType == kCapture)
      return iUse == TableUse::Object ? KVRTPSSubNodeType{KVRTPSSubNodeCaptures} : 0u;
    if (iType == KVRITPSEdgeOfUndefinedShape::ClassIID)
      return KVRTPSSubNodeEdgesOfUndefinedShape;
    if (iType == KVRITPSTransitionSpecification::ClassIID)
      return KVRTPSSubNodeTransitionSpecif;
    return 0;
  }
  if (iSuperType == KVRITPSRestrictedArea::ClassIID)
    return KVRTPSSubNodePartialAreas;
  if (OneOf(iSuperType, kDeviations))
    return KVRTPSSubNodeDeviations;
  if (iSuperType == kDistance)
    return KVRTPSSubNodeDistances;
  if (iSuperType == kAnalysisVariation)
    return KVRTPSSubNodeAnalysisVariations;
  if (iSuperType == kMorphingVariation)
    return KVRTPSSubNodeMorphingVariations;
  if (iSuperType == kGravity)
    return KVRTPSSubNodeGravities;
  // Geometries reach Classify in a list of their own and are tested there, so for members this row
  // gives 0.
  if (iSuperType == kConstructedGeometry)
    return iUse == TableUse::Object ? KVRTPSSubNodeType{KVRTPSSubNodeGeometries} : 0u;
  return 0;
}

// What the manager extends.
enum class Owner { Set, ExtractionView, View, Other };

Owner OwnerOf(KVRBaseUnknown* iManager, KVRIQDMSet_var& oSet, KVRITPSView_var& oView) {
  oSet = iManager;
  if (oSet)
    return Owner::Set;
  // Asked before the plain view, so an object that answers both interfaces counts as an extraction
  // view. The order decides the behaviour: the member queries refuse an extraction view, and oView
  // stays unset for it.
  if (KVRITPSExtractionView_var(iManager))
    return Owner::ExtractionView;
  oView = iManager;
  return oView ? Owner::View : Owner::Other;
}

// The identity of a list entry: the object behind it.
KVRBaseUnknown* Identity(KVRBaseUnknown* iEntry) {
  // Two lists can hold different pointers to one object, so entries are compared by the address of
  // the implementation. A null entry gives null and matches only another null entry.
  return iEntry ? iEntry->GetImpl() : nullptr;
}

// Appends to the output, made when it does not exist yet.
HRESULT AppendMember(KVRIUnknownList** ioMembers, IUnknown* iMember) {
  // Making the list only at the first member keeps the output null when nothing is found, which is
  // how GetMembersOfKind tells an empty result from a filled one.
  if (!*ioMembers && FAILED(KVRCreateKVRIUnknownList(ioMembers)))
    return E_FAIL;
  return (*ioMembers)->Append(iMember);
}

// The view's annotations in the order of its set's annotation list, when every one of them is
// in that list; the view's own list otherwise.
KVRITPSList_var ViewAnnotationsInSetOrder(KVRITPSView* iView) {
  KVRITPSList_var own;
  if (FAILED(iView->GetAnnotations(own.OutTyped())) || !own)
    return own;
  const int ownCount = own->Size();
  KVRITPSSet_var set;
  KVRITPSList_var setList;
  if (ownCount == 0 || FAILED(iView->GetSet(set.OutTyped())) || !set ||
      FAILED(set->GetAnnotations(setList.OutTyped())) || !setList)
    return own;
  // Maps each object to its indices in the view's own list. An object listed twice keeps both
  // indices, so both entries are copied when the set's list reaches it.
  std::unordered_map<KVRBaseUnknown*, std::vector<int>> positions;
  for (int i = 0; i < ownCount; ++i)
    positions[Identity(own->At(i))].push_back(i);
  KVRITPSList_var ordered;
  if (FAILED(KVRCreateKVRITPSList(ordered.OutTyped())))
    return own;
  int found = 0;
  // With own [A, B] and a set list [B, C, A], C is passed over and the copy becomes [B, A] with
  // found at 2, so it is returned. Had B been absent from the set list, found would be 1 and the
  // view's own order would stand.
  for (int i = 0, count = setList->Size(); i < count; ++i) {
    auto match = positions.find(Identity(setList->At(i)));
    if (match == positions.end())
      continue;
    for (int position : match->second) {
      ordered->Append(own->At(position));
      ++found;
    }
  }
  return found == ownCount ? ordered : own;
}

// The views held by the extraction views among the components of a set.
std::vector<KVRBaseUnknown*> HeldViews(KVRITPSSet* iSet) {
  // Holds bare addresses without a reference. They serve only for comparison and must not be
  // dereferenced by the caller.
  std::vector<KVRBaseUnknown*> held;
  KVRIUnknownList_var components;
  if (!iSet || FAILED(iSet->GetComponents(components.OutTyped())) || !components)
    return held;
  for (int i = 0, count = components->Size(); i < count; ++i) {
    KVRITPSExtractionView_var extraction(components->At(i).get());
    KVRITPSList_var views;
    // A component that is not an extraction view, or whose held views cannot be read, is passed
    // over; the others still count.
    if (!extraction || FAILED(extraction->GetHeldViews(views.OutTyped())) || !views)
      continue;
    for (int j = 0, n = views->Size(); j < n; ++j)
      held.push_back(Identity(views->At(j)));
  }
  return held;
}

// The two switches of the infrastructure settings: kinds shown in sets (1 when not read) and
// in views (0 when not read).
void ReadKindSwitches(KVRBoolean& oInSets, KVRBoolean& oInViews) {
  // Set before the settings component is asked for, so the early return below leaves both switches
  // with a defined value.
  oInSets = 1;
  oInViews = 0;
  KVRITPSEditorUIQDMInfraSettingAtt_var settings;
  if (FAILED(KVRInstantiateComponent("KVRTPSEditorUIQDMInfraSettingCtrl",
                                     KVRITPSEditorUIQDMInfraSettingAtt::ClassIID,
                                     settings.Out())) ||
      !settings)
    return;
  settings->GetShowAnnotationKindsInSets(oInSets);
  settings->GetShowAnnotationKindsInViews(oInViews);
}

} // namespace

KVRETPSSubNodeManager::KVRETPSSubNodeManager() {
  // The sub-nodes are made before the manager is bound to its set or view, so their weak
  // fathers point at the manager itself.
  constexpr KVRTPSSubNodeType kCreationOrder[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                  10, 11, 12, 13, 18, 19, 16, 20, 21};
  // Each kind above must appear in kTableOrder, because the position is used as an index without a
  // check for -1. A failed allocation leaves the entry null, and SubNode then reports that kind as
  // absent.
  for (KVRTPSSubNodeType kind : kCreationOrder)
    _subNodes[static_cast<std::size_t>(TablePosition(kind))].Attach(
        new (std::nothrow) KVRTPSSubNode(kind, this));
  // This sub-node exists only when the project check passes. The code that uses it therefore tests
  // for it first, and GetSubNodeOfObject leaves it out of its completeness check.
  if (KVRTPSCheckProject("TPC_TTRS_Tree", 300))
    _subNodes[static_cast<std::size_t>(TablePosition(KVRTPSSubNodeTTRS))].Attach(
        new (std::nothrow) KVRTPSSubNode(KVRTPSSubNodeTTRS, this));
}

KVRETPSSubNodeManager::~KVRETPSSubNodeManager() = default;

int KVRETPSSubNodeManager::TablePosition(KVRTPSSubNodeType iKind) {
  // The index found here is also the index into _subNodes, so both tables must keep the same order
  // and length.
  for (std::size_t i = 0; i < kTableOrder.size(); ++i)
    if (kTableOrder[i] == iKind)
      return static_cast<int>(i);
  return -1;
}

KVRTPSSubNode* KVRETPSSubNodeManager::SubNode(KVRTPSSubNodeType iKind) const {
  const int position = TablePosition(iKind);
  // Gives null for a kind outside the table, for an entry that was never made and for one already
  // released. The pointer is borrowed: the manager keeps the reference.
  return position < 0 ? nullptr
                      : dynamic_cast<KVRTPSSubNode*>(_subNodes[static_cast<std::size_t>(position)].get());
}

HRESULT KVRETPSSubNodeManager::AppendSubNode(KVRIUnknownList* ioList,
                                             KVRTPSSubNodeType iKind) const {
  // A missing sub-node gives E_FAIL and leaves the list as it was. The listing methods ignore that
  // result, so such a kind is simply left out.
  KVRTPSSubNode* subNode = SubNode(iKind);
  return subNode ? ioList->Append(static_cast<IUnknown*>(subNode)) : E_FAIL;
}

HRESULT KVRETPSSubNodeManager::ChangeComponentState(int iFromState, int iToState,
                                                    const void* iContext) {
  // A second move to state 2 finds the entries already empty and does nothing more before passing
  // the call to the base class.
  if (iToState == 2) {
    for (KVRBaseUnknown_var& entry : _subNodes) {
      if (!entry)
        continue;
      LifeCycleObject_var lifeCycle(entry.get());
      KVRIModelEvents_var events(entry.get());
      if (lifeCycle && events) {
        // The deletion is announced before remove is called and before the manager drops its
        // reference, because the notification carries a pointer to the sub-node and receivers may
        // still need to use it.
        KVRDelete notification(entry.get());
        events->Dispatch(notification);
      }
      if (lifeCycle)
        lifeCycle->remove(0);
      entry = nullptr;
    }
  }
  return KVRBaseUnknown::ChangeComponentState(iFromState, iToState, iContext);
}

HRESULT KVRETPSSubNodeManager::GetMembersOfKind(KVRTPSSubNodeType iKind, int iMode,
                                                KVRIUnknownList** oMembers) {
  // A list that already exists is refused, not extended. The return value depends on this, since a
  // non-null output at the end is taken to mean that this call made it.
  if (!oMembers || *oMembers)
    return E_FAIL;
  // These two kinds have no members in display mode, whatever the owner holds.
  if (iMode == KVRTPSSubNodeDisplayMode &&
      (iKind == KVRTPSSubNodeReferenceFrames || iKind == KVRTPSSubNodeTTRS))
    return E_FAIL;
  KVRIQDMSet_var set;
  KVRITPSView_var view;
  const Owner owner = OwnerOf(this, set, view);
  if (owner != Owner::Set && owner != Owner::View)
    return E_FAIL;

  switch (iKind) {
  case KVRTPSSubNodeCaptures: {
    KVRIUnknownList_var captures;
    // The size is tested before the list is made, so a set without captures leaves the output null
    // and the call ends in E_FAIL.
    if (owner != Owner::Set || FAILED(set->GetCaptures(captures.OutTyped())) || !captures ||
        captures->Size() == 0 || FAILED(KVRCreateKVRIUnknownList(oMembers)))
      break;
    for (int i = 0, count = captures->Size(); i < count; ++i)
      (*oMembers)->Append(captures->At(i));
    break;
  }
  case KVRTPSSubNodeViews: {
    KVRITPSList_var views;
    if (owner != Owner::Set || FAILED(set->GetViews(views.OutTyped())) || !views ||
        views->Size() == 0 || FAILED(KVRCreateKVRIUnknownList(oMembers)))
      break;
    // The views held by extraction views are listed under those, not here. The views of one
    // set share their owning set, whose held views are found once.
    KVRITPSSet_var heldOf;
    // Declared outside the loop as a cache. HeldViews walks all the components of a set, so it
    // runs again only when the owning set differs from that of the view before.
    std::vector<KVRBaseUnknown*> held;
    for (int i = 0, count = views->Size(); i < count; ++i) {
      KVRITPS_var entry = views->At(i);
      KVRITPSView_var candidate(entry.get());
      KVRITPSSet_var owning;
      if (candidate && SUCCEEDED(candidate->GetSet(owning.OutTyped())) && owning &&
          !KVRComCmp(owning, heldOf)) {
        heldOf = owning;
        held = HeldViews(owning);
      }
      // The output list exists by now, so a set whose views are all held by extraction views gives
      // S_OK with an empty list, unlike a set without views.
      if (std::find(held.begin(), held.end(), Identity(entry)) == held.end())
        (*oMembers)->Append(entry);
    }
    break;
  }
  case KVRTPSSubNodeTTRS: {
    if (owner != Owner::Set)
      break;
    KVRIUnknownList_var source;
    KVRISpecObject_var feature(set.get());
    KVRBaseUnknown_var container;
    // A set that is a feature takes its candidates from its feature container. When there is no
    // container the source stays null and the call fails; it does not fall back to the set's
    // components.
    if (feature) {
      KVRIContainer_var members;
      if (SUCCEEDED(feature->GetFeatContainer(container.OutTyped())) &&
          (members = container.get()))
        members->ListMembersHere("KVRITTRS", source.OutTyped());
    } else {
      set->GetComponents(source.OutTyped());
    }
    if (!source || source->Size() == 0 || FAILED(KVRCreateKVRIUnknownList(oMembers)))
      break;
    for (int i = 0, count = source->Size(); i < count; ++i) {
      IUnknown_var entry = source->At(i);
      // Entries from the container are kept only if they answer KVRITTRS. The components of a set
      // that is not a feature are taken as they are.
      if (!feature || KVRITTRS_var(entry.get()))
        (*oMembers)->Append(entry);
    }
    break;
  }
  default: {
    // Only the members of the kind are wanted, not the counts: geometries are classified for
    // kind 16 alone, and annotations for the other kinds alone, with the same members found.
    // Each list is asked of the owner only when its members can be of the kind: a large set's
    // annotation list is what a member query mostly costs.
    if (iKind == KVRTPSSubNodeGeometries) {
      // Classify refuses a null annotation list, so an empty one stands in for it. For a view the
      // geometry list stays null, nothing is collected and the call returns E_FAIL.
      KVRITPSList_var none;
      KVRITPSGeometryList_var geometries;
      if (owner == Owner::Set)
        set->GetGeometries(geometries.OutTyped());
      if (SUCCEEDED(KVRCreateKVRITPSList(none.OutTyped())))
        Classify(none, geometries, nullptr, iKind, iMode, oMembers);
      break;
    }
    KVRITPSList_var annotations;
    if (owner == Owner::Set)
      set->GetAnnotations(annotations.OutTyped());
    else
      annotations = ViewAnnotationsInSetOrder(view);
    Classify(annotations, nullptr, nullptr, iKind, iMode, oMembers);
    break;
  }
  }
  return *oMembers ? S_OK : E_FAIL;
}

HRESULT KVRETPSSubNodeManager::ClassifyMembers(KVRITPSList* iAnnotations,
                                               KVRITPSGeometryList* iGeometries,
                                               KindCounts& ioCounts, KVRTPSSubNodeType iKind,
                                               int iMode, KVRIUnknownList** ioMembers) {
  // Passing the counts makes Classify examine the members of every kind, not just iKind. The
  // counts are added to, never reset, so the caller must start them at zero.
  return Classify(iAnnotations, iGeometries, &ioCounts, iKind, iMode, ioMembers);
}

HRESULT KVRETPSSubNodeManager::Classify(KVRITPSList* iAnnotations,
                                        KVRITPSGeometryList* iGeometries,
                                        KindCounts* ioCounts, KVRTPSSubNodeType iKind,
                                        int iMode, KVRIUnknownList** ioMembers) {
  if (!iAnnotations)
    return E_FAIL;
  const bool treeMode = iMode == KVRTPSSubNodeTreeMode;
  // Without counts only the members of the requested kind matter. Every test of a member is a
  // query without effect on the others, so the kind is found first and the other tests are made
  // only on the members of that kind: the same members are found with one query for most.
  const auto wanted = [&](KVRTPSSubNodeType iFound) { return ioCounts || iFound == iKind; };
  for (int i = 0, count = iAnnotations->Size(); i < count; ++i) {
    KVRBaseUnknown_var entry = iAnnotations->At(i);
    if (!entry)
      continue;
    KVRITPSType_var type(entry.get());
    const IID* typeIID = type ? type->GetTypeIID() : nullptr;
    const IID* superTypeIID = type ? type->GetSuperTypeIID() : nullptr;
    // Both identifiers are needed before KindOf, which takes them by reference. An entry without
    // them belongs to no kind and is not counted.
    if (!typeIID || !superTypeIID)
      continue;
    RowTest test = RowTest::None;
    const KVRTPSSubNodeType kind = KindOf(*typeIID, *superTypeIID, TableUse::Members, test);
    if (kind == 0 || !wanted(kind))
      continue;
    KVRITPS_var member(entry.get());
    if (!member)
      continue;
    if (KVRIQDMComplementaryFeature_var complementary(member.get()); complementary) {
      // Complementary features are dropped in either mode. If the query fails, the member is kept.
      KVRBoolean yes = 0;
      if (SUCCEEDED(complementary->IsComplementary(&yes)) && yes)
        continue;
    }
    // Only tree mode drops these members. A dimension found through a Visu row that answers
    // KVRITPSDimVisu is missing from the tree's counts, yet GetMembersOfKind in another mode still
    // returns it.
    if (treeMode && ((test == RowTest::Visu && KVRITPSDimVisu_var(member.get())) ||
                     (test == RowTest::Text && KVRITPSTextVisu_var(member.get()))))
      continue;
    if (ioCounts)
      ++(*ioCounts)[kind];
    // Kind 0 never gets this far, so a caller that passes 0 as iKind gets counts and no members.
    if (kind == iKind && ioMembers)
      AppendMember(ioMembers, member.get());
  }

  if (!iGeometries)
    return S_OK;
  KVRITPSGeometryList_var ordered;
  // S_FALSE passes this test on purpose: it means the geometries came back in their input order,
  // which is still a usable list.
  if (FAILED(OrderGeometriesAsInSet(iGeometries, ordered.OutTyped())) || !ordered)
    return S_OK;
  for (int i = 0, count = ordered->Size(); i < count; ++i) {
    KVRBaseUnknown_var geometry = ordered->At(i);
    if (!geometry)
      continue;
    if (KVRIQDMCGAvailability_var availability(geometry.get()); availability) {
      // Starts as available, so a geometry is left out only when the call writes 0.
      KVRBoolean available = 1;
      availability->GetAvailability(&available);
      if (available == 0)
        continue;
    }
    KVRITPSType_var type(geometry.get());
    if (!type || !type->GetTypeIID() || !type->GetSuperTypeIID() ||
        !(*type->GetSuperTypeIID() == kConstructedGeometry))
      continue;
    if (ioCounts)
      ++(*ioCounts)[KVRTPSSubNodeGeometries];
    if (iKind == KVRTPSSubNodeGeometries && ioMembers)
      AppendMember(ioMembers, geometry.get());
  }
  return S_OK;
}

HRESULT KVRETPSSubNodeManager::OrderGeometriesAsInSet(KVRITPSGeometryList* iGeometries,
                                                      KVRITPSGeometryList** ioOrdered) {
  if (!iGeometries || !ioOrdered || IsNull())
    return E_FAIL;
  if (!*ioOrdered && FAILED(KVRCreateKVRITPSGeometryList(ioOrdered)))
    return E_FAIL;
  KVRITPSGeometryList_var output;
  // Takes over the caller's list, so it is released on the path that returns the input instead.
  // The list should arrive empty, because entries already in it would count in the size comparison
  // below.
  output.Attach(*ioOrdered);
  *ioOrdered = nullptr;

  const int inputCount = iGeometries->Size();
  // The set's own order S, of the entries that are geometries.
  std::vector<KVRBaseUnknown_var> setOrder;
  // The first geometry alone decides which set gives the order. With no input, or when its set
  // cannot be read, setOrder stays empty and the input list is returned.
  if (inputCount > 0) {
    KVRIQDMGeometry_var first(iGeometries->At(0).get());
    KVRBaseUnknown_var father;
    KVRIQDMSet_var set;
    KVRITPSGeometryList_var all;
    if (first && SUCCEEDED(first->GetFatherSet(father.OutTyped())) && (set = father.get()) &&
        SUCCEEDED(set->GetGeometriesInSetOrder(all.OutTyped())) && all)
      for (int i = 0, count = all->Size(); i < count; ++i)
        if (KVRBaseUnknown_var entry = all->At(i); entry && KVRIQDMGeometry_var(entry.get()))
          setOrder.push_back(entry);
  }

  if (!setOrder.empty()) {
    // First positions in S, found once per call.
    std::unordered_map<KVRBaseUnknown*, std::size_t> firstPosition;
    // emplace keeps the first position when an object occurs again in the set's order.
    for (std::size_t i = 0; i < setOrder.size(); ++i)
      firstPosition.emplace(Identity(setOrder[i]), i);
    std::size_t flush = 0;
    for (int i = 0; i < inputCount; ++i) {
      KVRBaseUnknown_var geometry = iGeometries->At(i);
      auto found = firstPosition.find(Identity(geometry));
      if (found == firstPosition.end()) {
        output->Append(geometry);
        continue;
      }
      // Its position was already written out while an earlier geometry was handled.
      if (found->second < flush)
        continue;
      // Copies the set's order up to and including this geometry. With the order [A, B, C, D] and
      // the input [C, A, B], C writes A, B, C and moves flush to 3; A and B are then skipped, and
      // three entries match the three of the input.
      for (; flush <= found->second; ++flush)
        output->Append(setOrder[flush]);
    }
    // Copying whole stretches can bring in geometries that were not asked for. With the same
    // order, the input [C, A] yields A, B, C: three entries against two, so the result is dropped
    // and the input returned.
    if (output->Size() == inputCount) {
      *ioOrdered = output.Detach();
      return S_OK;
    }
  }
  // The output needs its own reference, since the caller releases it separately from the input.
  iGeometries->AddRef();
  *ioOrdered = iGeometries;
  return S_FALSE;
}

HRESULT KVRETPSSubNodeManager::ListNonEmptySubNodes(KVRIUnknownList** oSubNodes) {
  if (!oSubNodes || *oSubNodes)
    return E_FAIL;
  KVRIUnknownList_var list;
  if (FAILED(KVRCreateKVRIUnknownList(list.OutTyped())))
    return E_FAIL;
  KVRIQDMSet_var set;
  KVRITPSView_var view;
  const Owner owner = OwnerOf(this, set, view);
  KindCounts counts{};
  bool classified = false;
  if (owner == Owner::Set) {
    // Starts at 1, so captures are counted only when the set itself answers 0.
    int flag = 1;
    set->GetIntFlag(&flag);
    if (flag == 0) {
      KVRIUnknownList_var captures;
      if (SUCCEEDED(set->GetCaptures(captures.OutTyped())) && captures)
        counts[KVRTPSSubNodeCaptures] = captures->Size();
    }
    KVRITPSList_var views, annotations;
    if (SUCCEEDED(set->GetViews(views.OutTyped())) && views)
      counts[KVRTPSSubNodeViews] = views->Size();
    KVRITPSGeometryList_var geometries;
    set->GetGeometries(geometries.OutTyped());
    // Kind 0 and no member list ask for counts alone. The capture and view counts entered above
    // are kept, since classification writes other kinds for set members.
    if (SUCCEEDED(set->GetAnnotations(annotations.OutTyped())))
      classified = SUCCEEDED(ClassifyMembers(annotations, geometries, counts, 0,
                                             KVRTPSSubNodeTreeMode, nullptr));
  } else if (owner == Owner::View) {
    KVRITPSList_var annotations;
    if (SUCCEEDED(view->GetAnnotations(annotations.OutTyped())))
      classified = SUCCEEDED(
          ClassifyMembers(annotations, nullptr, counts, 0, KVRTPSSubNodeTreeMode, nullptr));
  }
  KVRBoolean inSets = 1, inViews = 0;
  ReadKindSwitches(inSets, inViews);
  // An owner that is neither a set nor a view never shows the kinds that depend on the switch.
  const bool show = owner == Owner::Set ? inSets != 0 : owner == Owner::View && inViews != 0;

  if (classified) {
    // The kinds of the tree in their order, and whether each needs the show flag.
    struct Row {
      KVRTPSSubNodeType kind;
      bool needsShow;
    };
    // The rows that need the switch are the kinds of kAnnotationKinds in ListSubNodes, so the two
    // must change together. With the switch off, a set with four members of kind 3 and one of kind
    // 2 lists only kind 2.
    constexpr Row kRows[] = {{1, false},  {2, false},  {3, true},   {4, false},  {5, true},
                             {6, true},   {7, true},   {8, true},   {9, true},   {10, false},
                             {11, false}, {12, false}, {13, false}, {18, false}, {19, false},
                             {16, false}, {20, true},  {21, true}};
    for (const Row& row : kRows)
      if (counts[row.kind] > 0 && (!row.needsShow || show))
        AppendSubNode(list, row.kind);
  }
  // Independent of the classification and the switches: it needs only the optional sub-node and a
  // set that reports a non-empty list.
  if (SubNode(KVRTPSSubNodeTTRS)) {
    KVRITPSSet_var older(this);
    KVRITTRSList_var ttrs;
    if (older && SUCCEEDED(older->GetTTRSList(ttrs.OutTyped())) && ttrs && ttrs->Size() != 0)
      AppendSubNode(list, KVRTPSSubNodeTTRS);
  }
  *oSubNodes = list.Detach();
  return S_OK;
}

HRESULT KVRETPSSubNodeManager::ListSubNodes(KVRIUnknownList** oSubNodes) {
  if (!oSubNodes || *oSubNodes)
    return E_FAIL;
  KVRBoolean inSets = 1, inViews = 0;
  ReadKindSwitches(inSets, inViews);
  KVRIUnknownList_var list;
  if (FAILED(KVRCreateKVRIUnknownList(list.OutTyped())))
    return E_FAIL;
  KVRIQDMSet_var set;
  KVRITPSView_var view;
  const Owner owner = OwnerOf(this, set, view);
  // Nothing is counted here, so kinds without members are offered too. With the default switches a
  // set gets these nine kinds and the eight below, a view gets an empty list, and both calls
  // return S_OK.
  constexpr KVRTPSSubNodeType kSetKinds[] = {2, 11, 12, 13, 18, 19, 16, 1, 10};
  constexpr KVRTPSSubNodeType kAnnotationKinds[] = {3, 5, 6, 7, 8, 9, 20, 21};
  if (owner == Owner::Set)
    for (KVRTPSSubNodeType kind : kSetKinds)
      AppendSubNode(list, kind);
  if ((owner == Owner::Set && inSets) || (owner == Owner::View && inViews))
    for (KVRTPSSubNodeType kind : kAnnotationKinds)
      AppendSubNode(list, kind);
  *oSubNodes = list.Detach();
  return S_OK;
}

HRESULT KVRETPSSubNodeManager::GetSubNodeOfObject(IUnknown* iObject, KVRITPSSubNode** oSubNode) {
  if (!iObject || !oSubNode)
    return E_FAIL;
  *oSubNode = nullptr;
  // A lookup needs the full table: one missing sub-node fails it for every object, even one of
  // another kind. This also makes lookups fail once the sub-nodes have been released.
  for (KVRTPSSubNodeType kind : kTableOrder)
    if (kind != KVRTPSSubNodeTTRS && !SubNode(kind))
      return E_FAIL;
  KVRTPSSubNodeType kind = 0;
  KVRITPSType_var type(iObject);
  // An object without KVRITPSType has no identifiers for the table, so it is placed by the
  // interfaces it answers, and the first match decides.
  if (!type) {
    if (KVRITPSView_var(iObject))
      kind = KVRTPSSubNodeViews;
    else if (IUnknown_var capture; SUCCEEDED(iObject->QueryInterface(kCaptureInterface, capture.Out())))
      kind = KVRTPSSubNodeCaptures;
    else if (KVRITTRS_var(iObject) && SubNode(KVRTPSSubNodeTTRS))
      kind = KVRTPSSubNodeTTRS;
  } else if (KVRITPSView_var(iObject)) {
    // Tested before the table, so a typed view gets this kind whatever its identifiers are.
    kind = KVRTPSSubNodeViews;
  } else if (const IID *typeIID = type->GetTypeIID(), *superTypeIID = type->GetSuperTypeIID();
             typeIID && superTypeIID) {
    RowTest test = RowTest::None;
    // The row test is dropped here, so an object that tree mode leaves out of the counts still
    // finds its sub-node.
    kind = KindOf(*typeIID, *superTypeIID, TableUse::Object, test);
  }
  KVRTPSSubNode* subNode = kind ? SubNode(kind) : nullptr;
  if (!subNode)
    return E_FAIL;
  // QueryInterface adds a reference that the caller must release. On the failures above, once the
  // arguments are accepted, the output is null.
  return subNode->QueryInterface(KVRITPSSubNode::ClassIID, reinterpret_cast<void**>(oSubNode));
}

namespace {

// Exposes the three methods of the interface by passing each call to the extension object.
// GetMembersOfKind and ClassifyMembers are not among them and are called on the class itself.
class TIEKVRITPSSubNodeManagerKVRETPSSubNodeManager
    : public KVRTie<KVRITPSSubNodeManager, KVRETPSSubNodeManager> {
public:
  using KVRTie::KVRTie;
  HRESULT ListSubNodes(KVRIUnknownList** a) override { return Impl()->ListSubNodes(a); }
  HRESULT ListNonEmptySubNodes(KVRIUnknownList** a) override {
    return Impl()->ListNonEmptySubNodes(a);
  }
  HRESULT GetSubNodeOfObject(IUnknown* a, KVRITPSSubNode** b) override {
    return Impl()->GetSubNodeOfObject(a, b);
  }
};

} // namespace

// The same extension is registered on sets, views and extraction views alike, which is why OwnerOf
// has to query the object at run time. A further type added here must answer one of the interfaces
// tested there, or it counts as Other.
KVR_IMPLEMENT_CLASS(KVRETPSSubNodeManager, DataExtension, "KVRTPSSet")
KVR_EXTENSION_OF(KVRETPSSubNodeManager, "KVRTPSResultSet")
KVR_EXTENSION_OF(KVRETPSSubNodeManager, "KVRTPSView")
KVR_EXTENSION_OF(KVRETPSSubNodeManager, "KVRTPSExtractionView")
KVR_EXTENSION_OF(KVRETPSSubNodeManager, "KVR_*TOLERANC_TOLP")
KVR_EXTENSION_OF(KVRETPSSubNodeManager, "KVR_*TOLERANC_TOLA")
KVR_EXTENSION_OF(KVRETPSSubNodeManager, "KVRTPSLightSet")
KVR_EXTENSION_OF(KVRETPSSubNodeManager, "KVRTPSLightView")
KVR_TIE_FORWARDER_ENTRY(KVRITPSSubNodeManager, KVRETPSSubNodeManager,
                        TIEKVRITPSSubNodeManagerKVRETPSSubNodeManager)
