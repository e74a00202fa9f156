// The drawing of a node of the specification tree: emphasis, icon and overlay masks.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRString.h"

class KVR_EXPORT KVRIGraphNode : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIGraphNode, KVRBaseUnknown)
public:
  // position 1
  virtual HRESULT SetEmphasis(int iEmphasis) = 0;
  // position 2: the icon by name (an empty name too).
  virtual HRESULT SetPixmap(const KVRString& iIconName) = 0;
  // position 3: removes every overlay mask.
  virtual HRESULT ClearMasks() = 0;
  // position 4: adds an overlay mask at (iX, iY); the node holds each mask once.
  virtual HRESULT AddMask(const KVRString& iMaskName, int iX, int iY, int iMode) = 0;
  // positions 5 to 7: colour, current flag, style flag.
  virtual HRESULT Reserved5() { return E_NOTIMPL; }
  virtual HRESULT Reserved6() { return E_NOTIMPL; }
  virtual HRESULT Reserved7() { return E_NOTIMPL; }
  // position 8: 0 when the node's icon may be set, non-zero when the node keeps its own.
  virtual int IsPixmapFixed() = 0;
};
KVR_DECLARE_HANDLER(KVRIGraphNode);
