/*
 * Attaches root objects to viewpoints and obtains reps through the objects' visualisation
 * interfaces. The attachments and the pending notifications live in function-local statics, not in
 * the manager object. AttachTo records a root with its interfaces; BuildRep and
 * GenerateRepPathFromPathElement look that record up to learn which interfaces to ask, so they
 * fail where no attached root is found. A rep from KVRGiveRepThrough comes with a reference, which
 * is either taken into a handler by Attach or handed on to the caller.
 */
#include "vis/KVRVisManager.h"

#include "fixture/CallLog.h"
#include "fixture/Session.h"
#include "om/KVRBaseUnknown_WR.h"
#include "vis/KVRGeoVisuTie.h"
#include "vis/KVRI2DGeoVisu.h"
#include "vis/KVRI3DGeoVisu.h"
#include "vis/KVRIModelFather.h"
#include "vis/KVRNotification.h"
#include "vis/KVRPathElement.h"
#include "vis/KVRRepPath.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<KVRNotification>>& Pending() {
  static std::vector<std::unique_ptr<KVRNotification>> pending;
  return pending;
}

// The root is held weakly, so an attachment does not keep its object alive. The viewpoint is a
// bare pointer that is compared but not read through; call DetachFrom before it is destroyed, or a
// later viewpoint at the same address would match.
struct Attachment {
  KVRBaseUnknown_WR root;
  const KVR3DViewpoint* viewpoint;
  KVRListValIID interfaces;
};

// Attachments whose root went are dropped on every use.
std::vector<Attachment>& Attachments() {
  static std::vector<Attachment> attachments;
  std::erase_if(attachments, [](const Attachment& a) { return a.root.IsNull(); });
  return attachments;
}

// The extension behind an interface pointer of a visualisation interface.
KVRExtIVisu* ExtensionBehind(KVRBaseUnknown* iInterface) {
  // A forwarder is not itself the extension and has to be asked for it; an extension that
  // implements the interface directly is reached by the cast below.
  if (auto* forwarder = dynamic_cast<KVRGeoVisuForwarder*>(iInterface))
    return forwarder->VisuExtension();
  return dynamic_cast<KVRExtIVisu*>(iInterface);
}

// The interface pointer is queried as the interface itself: an interface of a class with
// several bases does not start where its KVRBaseUnknown part does.
template <class I> void SubscribeThrough(IUnknown* iObject) {
  KVRHandler<I> visu;
  if (SUCCEEDED(iObject->QueryInterface(I::ClassIID, visu.Out())) && visu)
    if (KVRExtIVisu* extension = ExtensionBehind(visu.get()))
      extension->Subscribe();
}

template <class I> KVRRep* GiveThrough(IUnknown* iObject) {
  KVRHandler<I> visu;
  iObject->QueryInterface(I::ClassIID, visu.Out());
  KVRRep* rep = nullptr;
  // A query that gives nothing and a GiveRep that fails both end as null, whatever GiveRep wrote
  // into rep.
  if (visu && SUCCEEDED(visu->GiveRep(&rep)))
    return rep;
  return nullptr;
}

// The rep standing for iModel in the subtree below iRep (iRep left out), depth first.
KVRRep* RepBelow(KVRRep* iRep, KVRBaseUnknown* iModel) {
  if (const auto* children = iRep ? iRep->GetChildren() : nullptr)
    for (const KVRRep_var& child : *children) {
      // The child is tested before its own subtree, but that subtree is searched before the next
      // sibling: a deep match under the first child wins over a direct match on the second.
      if (child && KVRComCmp(child->GetModel(), iModel))
        return child.get();
      if (KVRRep* found = RepBelow(child.get(), iModel))
        return found;
    }
  return nullptr;
}

// Appends the root rep, then walks the main line on from the path's position.
void WalkBelow(KVRRep* iRootRep, KVRPathElement& ioPath, KVRRepPath& oRepPath) {
  oRepPath.AddRep(iRootRep);
  KVRRep* current = iRootRep;
  // One element is read ahead, so that a null next marks the leaf. Take elements A, B, C where B
  // has no rep: A is added, B is passed over, and C is searched under A's rep because current has
  // not moved. If C has none either, it leaves a hole. The path ends up walked to its end.
  for (KVRBaseUnknown* element = ioPath.NextChildElement(); element;) {
    KVRBaseUnknown* next = ioPath.NextChildElement();
    if (KVRRep* rep = RepBelow(current, element)) {
      oRepPath.AddRep(rep);
      current = rep;
    } else if (!next) {
      oRepPath.AddRep(nullptr);
    }
    element = next;
  }
}

} // namespace

KVRVisManager* KVRVisManager::GetVisManager() {
  static KVRVisManager manager;
  kvrhost::Session* session = kvrhost::Session::Current();
  return session && session->HasVisManager() ? &manager : nullptr;
}

HRESULT KVRVisManager::Commit(KVRNotification& iNotification, KVR3DViewpoint*) {
  kvrhost::CallLog::Record("Commit " + iNotification.Describe());
  return S_OK;
}

// The templates need the interface type at compile time, so the id known at run time is mapped to
// one of the two here.
KVRRep* KVRGiveRepThrough(IUnknown* iObject, const IID& iInterface) {
  if (!iObject)
    return nullptr;
  if (iInterface == KVRI2DGeoVisu::ClassIID)
    return GiveThrough<KVRI2DGeoVisu>(iObject);
  if (iInterface == KVRI3DGeoVisu::ClassIID)
    return GiveThrough<KVRI3DGeoVisu>(iObject);
  return nullptr;
}

HRESULT KVRVisManager::AttachTo(KVRPathElement* iPath, KVR3DViewpoint* iViewpoint,
                                const KVRListValIID& iInterfaces) {
  if (!iPath || !iViewpoint || iPath->GetSize() == 0)
    return E_FAIL;
  // The attachment holds the root only weakly; this handler keeps it alive while it is subscribed
  // and its reps are built.
  KVRBaseUnknown_var root((*iPath)[0]);
  if (!root)
    return E_FAIL;
  // Entries are not merged: attaching the same root twice leaves two, and AttachmentCount counts
  // both.
  Attachments().push_back(Attachment{KVRBaseUnknown_WR(root.get()), iViewpoint, iInterfaces});
  kvrhost::CallLog::Record("AttachTo " + kvrhost::DescribeObject(root));
  for (const IID& iid : iInterfaces) {
    // Subscribed before the build: a dispatch on the root during the build reaches it.
    if (iid == KVRI2DGeoVisu::ClassIID)
      SubscribeThrough<KVRI2DGeoVisu>(root.get());
    else if (iid == KVRI3DGeoVisu::ClassIID)
      SubscribeThrough<KVRI3DGeoVisu>(root.get());
    // The rep is asked for so that it gets built; the handler takes over the reference and drops
    // it at the end of the round. A null rep does not make AttachTo fail.
    KVRRep_var rep;
    rep.Attach(KVRGiveRepThrough(root, iid));
  }
  return S_OK;
}

HRESULT KVRVisManager::DetachFrom(KVR3DViewpoint* iViewpoint) {
  if (!iViewpoint)
    return S_OK;
  std::erase_if(Attachments(),
                [iViewpoint](const Attachment& a) { return a.viewpoint == iViewpoint; });
  return S_OK;
}

HRESULT KVRVisManager::BuildRep(const KVRModelIdentificator& iIdentificator, KVRRep** oRep) {
  if (!oRep)
    return E_INVALIDARG;
  *oRep = nullptr;
  KVRBaseUnknown_var object(iIdentificator.GetId());
  KVRIModelFather_var modelFather(object.get());
  if (!modelFather)
    return E_FAIL;
  // The caller owns the list GetFathers returns, and it may be null, in which case the object
  // counts as under no root.
  std::unique_ptr<KVRListValKVRBaseUnknown_var> fathers(modelFather->GetFathers());
  for (const Attachment& attachment : Attachments()) {
    KVRBaseUnknown* root = attachment.root.Get();
    bool under = false;
    // This list is numbered from 1. Only the fathers it names are compared with the root; their
    // own fathers are not followed.
    for (int i = 1; fathers && i <= fathers->Size() && !under; ++i)
      under = KVRComCmp((*fathers)[i], root);
    if (!under)
      continue;
    for (const IID& iid : attachment.interfaces)
      if ((*oRep = KVRGiveRepThrough(object, iid)))
        return S_OK;
    // The first attachment whose root is a father decides: if its interfaces give no rep, later
    // attachments are not tried.
    return E_FAIL;
  }
  return E_FAIL;
}

HRESULT KVRVisManager::BuildRepPath(KVRRep* iRootRep, KVRPathElement* iPath, KVRRepPath& oRepPath) {
  oRepPath.Clear();
  if (!iRootRep || !iPath || iPath->GetSize() == 0)
    return E_FAIL;
  WalkBelow(iRootRep, *iPath, oRepPath);
  return S_OK;
}

HRESULT KVRVisManager::GenerateRepPathFromPathElement(KVRPathElement* iPath,
                                                      KVR3DViewpoint* iViewpoint,
                                                      KVRRepPath& oRepPath, int, int, int) {
  oRepPath.Clear();
  if (!iPath || !iViewpoint || iPath->GetSize() == 0)
    return E_FAIL;
  // The elements passed before an attached one turns up. Their reps are added only once the root
  // rep exists, so each E_FAIL leaves oRepPath empty.
  std::vector<KVRBaseUnknown*> above;
  iPath->InitToTopElement();
  for (KVRBaseUnknown* element = iPath->NextChildElement(); element;
       element = iPath->NextChildElement()) {
    for (const Attachment& attachment : Attachments()) {
      if (attachment.viewpoint != iViewpoint || !KVRComCmp(attachment.root.Get(), element))
        continue;
      KVRRep_var rootRep;
      // The interfaces are tried in the order they were listed at attachment, and the first rep
      // given becomes the root rep.
      for (const IID& iid : attachment.interfaces)
        if (!rootRep)
          rootRep.Attach(KVRGiveRepThrough(element, iid));
      if (!rootRep)
        return E_FAIL;
      for (KVRBaseUnknown* father : above) {
        KVRRep_var rep;
        rep.Attach(KVRGiveRepThrough(father, KVRI3DGeoVisu::ClassIID));
        oRepPath.AddRep(rep.get());
      }
      // The path already stands on the attached element, so the walk goes on without rewinding.
      // For a path P, R, F with R attached, the result is P's 3D rep or a hole, R's rep, then F's
      // rep or a hole.
      WalkBelow(rootRep.get(), *iPath, oRepPath);
      return S_OK;
    }
    above.push_back(element);
  }
  return E_FAIL;
}

int KVRVisManager::AttachmentCount() {
  return static_cast<int>(Attachments().size());
}

// The list takes ownership and deletes the notification later, so it must come from new and be
// handed over just once.
void KVRCleaner::DeleteOnTransactionEnd(KVRNotification* iNotification) {
  if (iNotification)
    Pending().emplace_back(iNotification);
}

void KVRCleaner::EndTransaction() {
  // A notification deleted here may release the last reference of an object whose teardown
  // hands over further notifications: take the list first.
  std::vector<std::unique_ptr<KVRNotification>> ending;
  // The old notifications are deleted when ending goes out of scope; those handed over meanwhile
  // wait for the next EndTransaction.
  ending.swap(Pending());
}

int KVRCleaner::PendingCount() {
  return static_cast<int>(Pending().size());
}
