/*
 * Attaches itself to the host's visualisation manager as a one-element path and hands out reps in
 * the interface of the mode chosen by Init. Visualize records each new object in the child table,
 * connects it to the manager's model events and announces it before asking for its rep. Destroy
 * undoes the attachment and the connections.
 */
#include "visu/KVRQDMVisuMngr.h"

#include "om/KVRRegistration.h"
#include "vis/KVR3DViewpoint.h"
#include "vis/KVRI2DGeoVisu.h"
#include "vis/KVRI3DGeoVisu.h"
#include "vis/KVRIModelEvents.h"
#include "vis/KVRPathElement.h"
#include "vis/KVRVisManager.h"
#include "visu/KVRQDMModifyAddChild.h"

KVRQDMVisuMngr::KVRQDMVisuMngr()
    : _visManager(KVRVisManager::GetVisManager()),
      _children(new KVRSysSimpleHashTable(0, KVRSimpleHashIt, KVRSimpleHashCompare)) {}

KVRQDMVisuMngr::~KVRQDMVisuMngr() {
  _visManager = nullptr;
  delete _viewpoint;
  _viewpoint = nullptr;
  _children->RemoveAll();
  delete _children;
}

HRESULT KVRQDMVisuMngr::Init(KVRQDMVisuMngrMode iMode) {
  if (!_visManager)
    return E_FAIL;
  // A second Init replaces the viewpoint (and its attachment) of the first.
  if (_viewpoint) {
    // Detached before the delete, so that the visualisation manager is not left attached to a
    // destroyed viewpoint.
    _visManager->DetachFrom(_viewpoint);
    delete _viewpoint;
  }
  _viewpoint = new KVR3DViewpoint;
  KVRPathElement_var path;
  path.Attach(new KVRPathElement);
  if (FAILED(path->AddChildElement(this)))
    return E_FAIL;
  _mode = iMode;
  KVRListValIID interfaces;
  if (iMode == KVRQDMVisuMngrMode2D)
    interfaces.push_back(KVRI2DGeoVisu::ClassIID);
  else if (iMode == KVRQDMVisuMngrMode3D)
    interfaces.push_back(KVRI3DGeoVisu::ClassIID);
  _visManager->AttachTo(path, _viewpoint, interfaces);
  return S_OK;
}

namespace {

template <class I> void GiveRepOf(KVRBaseUnknown* iObject, KVRRep** oRep) {
  KVRHandler<I> visu(iObject);
  if (visu)
    visu->GiveRep(oRep);
}

} // namespace

HRESULT KVRQDMVisuMngr::Visualize(KVRBaseUnknown* iObject, KVRRep** oRep) {
  if (!iObject || !oRep)
    return E_FAIL;
  KVRBaseUnknown* child = iObject->GetImpl();
  // Insert answers 1 only for a new entry: a second call for the same object neither connects nor
  // notifies again and goes straight to the rep.
  if (_children->Insert(child) == 1) {
    KVRIModelEvents_var events(this);
    if (events) {
      events->ConnectTo(child);
      KVRQDMModifyAddChild notification(this, child);
      events->Dispatch(notification);
    }
  }
  if (_mode == KVRQDMVisuMngrMode2D)
    GiveRepOf<KVRI2DGeoVisu>(child, oRep);
  else if (_mode == KVRQDMVisuMngrMode3D)
    GiveRepOf<KVRI3DGeoVisu>(child, oRep);
  return *oRep ? S_OK : E_FAIL;
}

HRESULT KVRQDMVisuMngr::Destroy() {
  if (!_visManager)
    return E_FAIL;
  _visManager->DetachFrom(_viewpoint);
  delete _viewpoint;
  _viewpoint = nullptr;
  // The pointer is fetched only in the constructor, so from here on Init and Destroy answer
  // E_FAIL.
  _visManager = nullptr;
  KVRIModelEvents_var events(this);
  // The table is the only list of the connected children, so it is emptied after this loop.
  for (int i = 0, count = _children->Size(); events && i < count; ++i)
    events->DeconnectTo(static_cast<KVRBaseUnknown*>(_children->Get(i)));
  _children->RemoveAll();
  return S_OK;
}

KVR_IMPLEMENT_CLASS(KVRQDMVisuMngr, Implementation, "KVRNull")
