// The part feature of a part document.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIPrtPart : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPrtPart, KVRBaseUnknown)
public:
  // positions 1 to 9 are the part's geometry queries (body, reference planes, ...), answered
  // with the geometry of the part.
  virtual HRESULT Reserved1() = 0;
  virtual HRESULT Reserved2() = 0;
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  virtual HRESULT Reserved5() = 0;
  virtual HRESULT Reserved6() = 0;
  virtual HRESULT Reserved7() = 0;
  virtual HRESULT Reserved8() = 0;
  virtual HRESULT Reserved9() = 0;
  // position 10: the product of the part (the root product of its document), with a reference.
  virtual HRESULT GetProduct(KVRBaseUnknown** oProduct) = 0;
};
KVR_DECLARE_HANDLER(KVRIPrtPart);
