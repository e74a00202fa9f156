// Redraw of an object's node in the specification tree.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIRedrawEvent : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIRedrawEvent, KVRBaseUnknown)
public:
  // positions 1 to 5
  virtual HRESULT Reserved1() { return E_NOTIMPL; }
  virtual HRESULT Reserved2() { return E_NOTIMPL; }
  virtual HRESULT Reserved3() { return E_NOTIMPL; }
  virtual HRESULT Reserved4() { return E_NOTIMPL; }
  virtual HRESULT Reserved5() { return E_NOTIMPL; }
  // position 6: redraws the object's node with its children.
  virtual void Redraw() = 0;
  // position 7: redraws the node of the object's parent.
  virtual void RedrawParent() = 0;
  // position 8: redraws the object's node alone.
  virtual void RedrawNodeVisu() = 0;
};
KVR_DECLARE_HANDLER(KVRIRedrawEvent);
