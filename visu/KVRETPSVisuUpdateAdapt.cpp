/*
 * Turns changes of a feature into notifications for its visualisation and redraws of its graph
 * nodes. The fathers come from a hook that derived classes override, and they are held in a
 * FatherList, which releases them. CreateVisu notifies the fathers, whereas changes and deletions
 * go through the feature's own dispatcher; creation, modification and deletion then call the hooks
 * for related features. The node methods use the redraw interface instead and send no model
 * notification.
 */
#include "visu/KVRETPSVisuUpdateAdapt.h"

#include "system/KVRTPSCheckProject.h"
#include "tolerancing/KVRIQDMBrokenAnnotation.h"
#include "tolerancing/KVRIQDMShowNoShow.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSComponent.h"
#include "tolerancing/KVRITPSView.h"
#include "tolerancing/KVRTPSShowAttributWithoutModify.h"
#include "tree/KVRITPSSubNode.h"
#include "vis/KVRIModelEvents.h"
#include "vis/KVRIModelFather.h"
#include "vis/KVRIRedrawEvent.h"
#include "vis/KVRIVisProperties.h"
#include "vis/KVRNotification.h"

#include <memory>

namespace {

// The fathers a hook hands over: each entry holds one reference, released here on every path.
class FatherList {
public:
  FatherList() = default;
  FatherList(const FatherList&) = delete;
  FatherList& operator=(const FatherList&) = delete;
  ~FatherList() { Clear(); }

  // Gives the hooks direct access to the list; whatever they append must carry a reference, since
  // Clear releases it.
  KVRRawCollPV& Entries() { return _entries; }
  int Size() const { return _entries.Size(); }
  IUnknown* At(int iPosition) { return static_cast<IUnknown*>(_entries[iPosition]); }
  // Positions run from 1 to Size, as in the other loops over fathers. Emptying the list after the
  // releases keeps the destructor from releasing the same fathers again.
  void Clear() {
    for (int i = 1; i <= _entries.Size(); ++i)
      if (auto* father = static_cast<IUnknown*>(_entries[i]))
        father->Release();
    _entries.RemoveAll();
  }

private:
  KVRRawCollPV _entries;
};

} // namespace

KVRETPSVisuUpdateAdapt::KVRETPSVisuUpdateAdapt() = default;

KVRETPSVisuUpdateAdapt::~KVRETPSVisuUpdateAdapt() = default;

bool KVRETPSVisuUpdateAdapt::IsFeatureBroken() {
  KVRIQDMBrokenAnnotation_var broken(GetImpl());
  KVRBoolean status = 0;
  // A feature without the interface, or whose status cannot be read, counts as not broken.
  return broken && SUCCEEDED(broken->GetBrokenStatus(&status)) && status;
}

// The filter applies only to features that are annotations: their fathers are notified when they
// are a component, a sub-node or a view. An annotation under a father of another kind gets no
// creation notification from it. When the feature is not an annotation, or either object is null,
// the answer is true.
bool KVRETPSVisuUpdateAdapt::IsCreateNotifReqd(KVRBaseUnknown* iFather) {
  KVRBaseUnknown* feature = GetImpl();
  if (!iFather || !feature || !KVRITPS_var(feature))
    return true;
  if (KVRITPSComponent_var(iFather) || KVRITPSSubNode_var(iFather))
    return true;
  return static_cast<bool>(KVRITPSView_var(iFather));
}

HRESULT KVRETPSVisuUpdateAdapt::CreateVisu(unsigned char, KVRBaseUnknown* iFather) {
  if (IsFeatureBroken())
    return S_OK;
  FatherList fathers;
  if (iFather) {
    IUnknown_var identity;
    if (FAILED(iFather->QueryInterface(IID_IUnknown, identity.Out())) || !identity)
      return E_FAIL;
    // Detach hands the reference gained by the query to the list, which releases it like those
    // supplied by the hook.
    fathers.Entries().Append(static_cast<void*>(identity.Detach()));
  } else if (FAILED(RetrieveFathersForVisuAndGraph(fathers.Entries()))) {
    return E_FAIL;
  }
  if (fathers.Size() == 0)
    return E_FAIL;

  // Counts the fathers that have model events, including those the filter leaves without a
  // notification. With three fathers of which two have events, both are handled, then 2 differs
  // from 3 and the method fails before the related features are reached.
  int answered = 0;
  for (int i = 1; i <= fathers.Size(); ++i) {
    KVRIModelEvents_var events(fathers.At(i));
    if (!events)
      continue;
    ++answered;
    KVRBaseUnknown* fatherObject = events->GetImpl();
    if (IsCreateNotifReqd(fatherObject)) {
      KVRCreate notification(GetImpl(), fatherObject, 0);
      events->Dispatch(notification);
    }
  }
  // The size is read before Clear, which would bring it to 0.
  const int count = fathers.Size();
  fathers.Clear();
  if (answered != count)
    return E_FAIL;
  KVRIModelEvents_var dispatcher;
  // The result is not tested, so overrides of the two hooks below can receive a null dispatcher.
  GetDispatcher(dispatcher.OutTyped());
  HRESULT hr = CreateVisuOfRelatedFeatures(dispatcher);
  if (FAILED(hr))
    return E_FAIL;
  return ModifyVisuOfRelatedFeatures(dispatcher);
}

HRESULT KVRETPSVisuUpdateAdapt::ModifyVisu() {
  if (IsFeatureBroken())
    return S_OK;
  KVRIModelEvents_var dispatcher;
  if (FAILED(GetDispatcher(dispatcher.OutTyped())) || !dispatcher)
    return E_FAIL;
  KVRModify notification(GetImpl(), KVRBaseUnknown::ClassIID, 1);
  dispatcher->Dispatch(notification);
  return ModifyVisuOfRelatedFeatures(dispatcher);
}

HRESULT KVRETPSVisuUpdateAdapt::ModifyVisuShowNoShow(KVRShowAttribut iShow) {
  KVRBaseUnknown* feature = GetImpl();
  KVRIVisProperties_var properties(feature);
  if (!feature || !properties)
    return S_OK;
  KVRVisPropertiesValues values;
  KVRShowAttribut current = KVRShowAttr;
  // Nothing is sent when the current state cannot be read or already equals the requested one.
  if (FAILED(properties->GetPropertiesAtt(values, KVRVisPropertyShow)) ||
      FAILED(values.GetShowAttr(current)) || current == iShow)
    return S_OK;
  KVRIModelEvents_var dispatcher;
  if (SUCCEEDED(GetDispatcher(dispatcher.OutTyped())) && dispatcher) {
    KVRModifyShowAttribut notification(feature, iShow, 1, 0);
    dispatcher->Dispatch(notification);
  }
  return S_OK;
}

// There is no test for a broken feature here, unlike in creation and modification, so its deletion
// is still notified.
HRESULT KVRETPSVisuUpdateAdapt::DeleteVisu(unsigned char) {
  KVRIModelEvents_var dispatcher;
  if (FAILED(GetDispatcher(dispatcher.OutTyped())) || !dispatcher)
    return E_FAIL;
  KVRDelete notification(GetImpl());
  dispatcher->Dispatch(notification);
  return ModifyVisuOfRelatedFeatures(dispatcher);
}

HRESULT KVRETPSVisuUpdateAdapt::Connect(KVRBaseUnknown*) {
  FatherList fathers;
  if (FAILED(RetrieveFathersForVisuAndGraph(fathers.Entries())) || fathers.Size() == 0)
    return E_FAIL;
  // A sub-node ends the choice; a later view replaces an earlier choice; any other father
  // is taken only while no view was chosen.
  KVRIModelEvents_var chosen;
  bool viewChosen = false;
  // With a view followed by a component, the view stays chosen; with two views, the second wins. A
  // sub-node met after them replaces either and ends the loop. Fathers without model events do not
  // take part.
  for (int i = 1; i <= fathers.Size(); ++i) {
    IUnknown* father = fathers.At(i);
    KVRIModelEvents_var events(father);
    if (!events)
      continue;
    if (KVRITPSSubNode_var(father)) {
      chosen = events;
      break;
    }
    if (KVRITPSView_var(father)) {
      chosen = events;
      viewChosen = true;
    } else if (!viewChosen) {
      chosen = events;
    }
  }
  // The list can be emptied now because the chosen father is held by its own smart pointer.
  fathers.Clear();
  if (!chosen)
    return E_FAIL;
  // An existing link to this father is dropped before the new one is made, so that a repeated
  // Connect starts afresh.
  chosen->DeconnectTo(GetImpl());
  chosen->ConnectTo(GetImpl());
  return S_OK;
}

HRESULT KVRETPSVisuUpdateAdapt::Deconnect(KVRBaseUnknown*) {
  KVRIModelFather_var modelFather(GetImpl());
  if (!modelFather)
    return E_FAIL;
  // The fathers are those the model currently records, not those of the hook. The list belongs to
  // this method, and a null one means there is nothing to disconnect.
  std::unique_ptr<KVRListValKVRBaseUnknown_var> fathers(modelFather->GetFathers());
  if (!fathers)
    return S_OK;
  for (int i = 1; i <= fathers->Size(); ++i)
    if (KVRIModelEvents_var events = (*fathers)[i]; events)
      events->DeconnectTo(GetImpl());
  return S_OK;
}

HRESULT KVRETPSVisuUpdateAdapt::GetDispatcher(KVRIModelEvents** oDispatcher) {
  if (!oDispatcher)
    return E_INVALIDARG;
  *oDispatcher = nullptr;
  KVRBaseUnknown* feature = GetImpl();
  if (!feature)
    return E_FAIL;
  // On success the caller owns the reference that the query adds.
  return feature->QueryInterface(KVRIModelEvents::ClassIID, reinterpret_cast<void**>(oDispatcher));
}

HRESULT KVRETPSVisuUpdateAdapt::CreateVisu2D(unsigned char, KVRBaseUnknown*) {
  return E_FAIL;
}

HRESULT KVRETPSVisuUpdateAdapt::ModifyVisu2D() {
  return E_FAIL;
}

HRESULT KVRETPSVisuUpdateAdapt::DeleteVisu2D() {
  return E_FAIL;
}

HRESULT KVRETPSVisuUpdateAdapt::CreateNode() {
  if (IsFeatureBroken())
    return S_OK;
  FatherList fathers;
  // The special fathers are added ahead of the ordinary ones and are redrawn first. Their result
  // is ignored, so a class without any, for which the base fails, still redraws its ordinary
  // fathers.
  if (KVRTPSCheckProject("TPSWJT10", 10))
    SpecialFathersForGraphUpdate(fathers.Entries());
  if (FAILED(RetrieveFathersForVisuAndGraph(fathers.Entries())))
    return E_FAIL;
  for (int i = 1; i <= fathers.Size(); ++i)
    if (KVRIRedrawEvent_var redraw(fathers.At(i)); redraw)
      redraw->Redraw();
  return S_OK;
}

HRESULT KVRETPSVisuUpdateAdapt::RedrawNode(unsigned char iWithChildren) {
  if (IsFeatureBroken())
    return S_OK;
  KVRIRedrawEvent_var redraw(GetImpl());
  if (!redraw)
    return E_FAIL;
  if (iWithChildren)
    redraw->Redraw();
  else
    redraw->RedrawNodeVisu();
  return S_OK;
}

HRESULT KVRETPSVisuUpdateAdapt::DeleteNode() {
  KVRIRedrawEvent_var redraw(GetImpl());
  if (!redraw)
    return E_FAIL;
  redraw->RedrawParent();
  return S_OK;
}

HRESULT KVRETPSVisuUpdateAdapt::GetGraphFather(KVRBaseUnknown** oFather) {
  if (!oFather)
    return E_FAIL;
  *oFather = nullptr;
  FatherList fathers;
  if (FAILED(RetrieveFathersForVisuAndGraph(fathers.Entries())) || fathers.Size() == 0 ||
      !fathers.At(1))
    return E_FAIL;
  // Only the first father is answered. The query gives the caller a reference of its own before
  // the list releases the one it holds.
  return fathers.At(1)->QueryInterface(KVRBaseUnknown::ClassIID, reinterpret_cast<void**>(oFather));
}

HRESULT KVRETPSVisuUpdateAdapt::GetAllPaths(KVRRawCollPV*) {
  return E_FAIL;
}

HRESULT KVRETPSVisuUpdateAdapt::ModifyVisuShowNoShowWithoutModel(KVRShowAttribut iShow) {
  KVRIModelEvents_var dispatcher;
  if (FAILED(GetDispatcher(dispatcher.OutTyped())) || !dispatcher)
    return S_OK;
  // The state is stored before the notification goes out, so that receivers can already read it.
  // Without a dispatcher the method has returned S_OK with nothing stored.
  if (KVRIQDMShowNoShow_var stored(GetImpl()); stored)
    stored->SetShowState(iShow);
  KVRTPSShowAttributWithoutModify notification(GetImpl(), iShow);
  dispatcher->Dispatch(notification);
  return S_OK;
}

// While this is not overridden, Connect, CreateNode on a feature that is not broken, and
// GetGraphFather fail, as does CreateVisu on such a feature when no father is passed.
HRESULT KVRETPSVisuUpdateAdapt::RetrieveFathersForVisuAndGraph(KVRRawCollPV&) {
  return E_FAIL;
}

HRESULT KVRETPSVisuUpdateAdapt::RetrieveChildrensForVisuAndGraph(KVRRawCollPV&) {
  return S_OK;
}

HRESULT KVRETPSVisuUpdateAdapt::ModifyVisuOfRelatedFeatures(KVRIModelEvents*) {
  return S_OK;
}

HRESULT KVRETPSVisuUpdateAdapt::CreateVisuOfRelatedFeatures(KVRIModelEvents*) {
  return S_OK;
}

HRESULT KVRETPSVisuUpdateAdapt::SpecialFathersForGraphUpdate(KVRRawCollPV&) {
  return E_FAIL;
}

KVR_IMPLEMENT_CLASS(KVRETPSVisuUpdateAdapt, DataExtension, "KVRNull")
