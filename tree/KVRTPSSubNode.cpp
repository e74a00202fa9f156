/*
 * Implements a tree entry that stores no members: both list methods go through MembersIn, which
 * asks the manager for the members of this kind and differs only in the mode passed. The tie
 * classes at the end forward the interface calls to this implementation.
 */
#include "tree/KVRTPSSubNode.h"

#include "feature/LifeCycleObject.h"
#include "om/KVRRegistration.h"
#include "tree/KVRETPSSubNodeManager.h"
#include "tree/KVRITPSSubNode.h"

// The link to the manager is weak because the manager holds its sub-nodes; a counted reference
// back would keep both alive for ever.
KVRTPSSubNode::KVRTPSSubNode(KVRTPSSubNodeType iType, KVRETPSSubNodeManager* iManager)
    : _type(iType), _father(static_cast<KVRBaseUnknown*>(iManager)) {}

KVRTPSSubNode::~KVRTPSSubNode() = default;

HRESULT KVRTPSSubNode::remove(int iClosing) {
  return InvokeChangeComponentState(0, iClosing ? 2 : 1);
}

HRESULT KVRTPSSubNode::ChangeComponentState(int iFromState, int iToState, const void* iContext) {
  HRESULT hr = KVRBaseUnknown::ChangeComponentState(iFromState, iToState, iContext);
  // Recorded after the base's change and whatever its result. Any non-zero state, so 1 as well as
  // 2, makes IsNull answer true.
  _state = iToState;
  return hr;
}

HRESULT KVRTPSSubNode::GetFather(IUnknown** oFather) {
  if (!oFather)
    return E_FAIL;
  *oFather = nullptr;
  KVRBaseUnknown* manager = _father.Get();
  if (!manager)
    return E_FAIL;
  return manager->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(oFather));
}

KVRETPSSubNodeManager* KVRTPSSubNode::GetManager() const {
  // KVRBaseUnknown is a virtual base, from which static_cast cannot go down to the manager;
  // dynamic_cast can, and it passes null through once the manager is gone.
  return dynamic_cast<KVRETPSSubNodeManager*>(_father.Get());
}

HRESULT KVRTPSSubNode::MembersIn(int iMode, KVRIUnknownList** oMembers) {
  KVRETPSSubNodeManager* manager = GetManager();
  if (!oMembers || !manager)
    return E_FAIL;
  return manager->GetMembersOfKind(_type, iMode, oMembers);
}

HRESULT KVRTPSSubNode::GetMembers(KVRIUnknownList** oMembers) {
  return MembersIn(KVRTPSSubNodeTreeMode, oMembers);
}

HRESULT KVRTPSSubNode::GetDisplayedMembers(KVRIUnknownList** oMembers) {
  return MembersIn(KVRTPSSubNodeDisplayMode, oMembers);
}

HRESULT KVRTPSSubNode::GetType(KVRTPSSubNodeType* oType) {
  if (!oType)
    return E_FAIL;
  *oType = _type;
  return S_OK;
}

namespace {

class TIEKVRITPSSubNodeKVRTPSSubNode : public KVRTie<KVRITPSSubNode, KVRTPSSubNode> {
public:
  using KVRTie::KVRTie;
  HRESULT GetFather(IUnknown** a) override { return Impl()->GetFather(a); }
  HRESULT GetDisplayedMembers(KVRIUnknownList** a) override {
    return Impl()->GetDisplayedMembers(a);
  }
  HRESULT GetMembers(KVRIUnknownList** a) override { return Impl()->GetMembers(a); }
  HRESULT GetType(KVRTPSSubNodeType* a) override { return Impl()->GetType(a); }
};

class TIELifeCycleObjectKVRTPSSubNode : public KVRTie<LifeCycleObject, KVRTPSSubNode> {
public:
  using KVRTie::KVRTie;
  HRESULT remove(int a) override { return Impl()->remove(a); }
};

} // namespace

KVR_IMPLEMENT_CLASS(KVRTPSSubNode, Implementation, "KVRTPSSubNode")
KVR_TIE_FORWARDER_ENTRY(KVRITPSSubNode, KVRTPSSubNode, TIEKVRITPSSubNodeKVRTPSSubNode)
KVR_TIE_FORWARDER_ENTRY(LifeCycleObject, KVRTPSSubNode, TIELifeCycleObjectKVRTPSSubNode)
