// A grouping sub-node of a set or view: the implementation of the late type "KVRTPSSubNode".
// It holds its kind for life and a weak reference to the manager that made it; queries made
// through that father reach the set or view the manager extends. It answers KVRITPSSubNode and
// LifeCycleObject through forwarders.
#pragma once

#include "om/KVRBaseUnknown_WR.h"
#include "om/KVRIUnknownList.h"
#include "tree/KVRTPSSubNodeType.h"

class KVRETPSSubNodeManager;

class KVR_EXPORT KVRTPSSubNode : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRTPSSubNode, KVRBaseUnknown)
public:
  // iManager: the manager that makes and holds the sub-node.
  KVRTPSSubNode(KVRTPSSubNodeType iType, KVRETPSSubNodeManager* iManager);
  ~KVRTPSSubNode() override;

  // The life-cycle removal: component state 0 to 2 when closing (iClosing non-zero), else 0 to 1.
  virtual HRESULT remove(int iClosing);

  // The set or view above, as IUnknown with a reference; E_FAIL once the manager is gone.
  HRESULT GetFather(IUnknown** oFather);
  // New lists of the members (tree mode, display mode); E_FAIL without members.
  HRESULT GetMembers(KVRIUnknownList** oMembers);
  HRESULT GetDisplayedMembers(KVRIUnknownList** oMembers);
  HRESULT GetType(KVRTPSSubNodeType* oType);
  KVRTPSSubNodeType Type() const { return _type; }
  // The manager that made the sub-node, null once it is gone.
  KVRETPSSubNodeManager* GetManager() const;

  bool IsNull() const override { return _state != 0; }
  HRESULT ChangeComponentState(int iFromState, int iToState, const void* iContext) override;

private:
  HRESULT MembersIn(int iMode, KVRIUnknownList** oMembers);

  KVRTPSSubNodeType _type;
  KVRBaseUnknown_WR _father;
  int _state = 0;
};
