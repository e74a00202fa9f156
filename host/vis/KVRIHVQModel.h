// The graphic-model interface of the host: the 3D representation of an object for the host's
// graphic-model export.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRListValKVRUnicodeString.h"
#include "vis/KVRRep.h"

class KVR_EXPORT KVRIHVQModel : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIHVQModel, KVRBaseUnknown)
public:
  // position 1: the object's 3D representation with a reference for the caller, who gives it
  // back through ReleaseModelRep; null when it has none.
  virtual KVRRep* GetModelRep() = 0;
  // position 2: whether the object belongs to one of the modelers named (1-based position of
  // the matching name, 0 when none; 1 for no list or an empty one).
  virtual int MatchesModelerNames(KVRListValKVRUnicodeString* iNames) = 0;
  // position 3: gives back a representation that GetModelRep handed out.
  virtual HRESULT ReleaseModelRep(KVRRep* iRep) = 0;
  // position 4: the modeler's own hook; 0 when it has nothing to do.
  virtual HRESULT PrepareModelRep() = 0;
};
KVR_DECLARE_HANDLER(KVRIHVQModel);
