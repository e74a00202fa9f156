// A grouping sub-node of a set or view: its father, its members and its kind.
#pragma once

#include "om/KVRIUnknownList.h"
#include "tree/KVRTPSSubNodeType.h"

class KVR_EXPORT KVRITPSSubNode : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSSubNode, KVRBaseUnknown,
                             "{B3F77E4D-697A-11D6-BE57-0002B33BD2CE}")
public:
  // 1: the set or view above the sub-node, as IUnknown with a reference; E_FAIL once gone.
  virtual HRESULT GetFather(IUnknown** oFather) = 0;
  // 2: a new list of the members in display mode.
  virtual HRESULT GetDisplayedMembers(KVRIUnknownList** oMembers) = 0;
  // 3: a new list of the members in tree mode.
  virtual HRESULT GetMembers(KVRIUnknownList** oMembers) = 0;
  // 4: the kind; always succeeds.
  virtual HRESULT GetType(KVRTPSSubNodeType* oType) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSSubNode);
