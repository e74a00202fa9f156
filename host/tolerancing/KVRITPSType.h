// The annotation-type interface: the identifiers of an annotation's type and super type.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSType : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSType, KVRBaseUnknown, "{F4A2D397-3DDC-11D3-A929-006094B99C4B}")
public:
  // position 1: the identifier of the annotation's type, null when unknown.
  virtual const IID* GetTypeIID() = 0;
  // position 2: the identifier of its super type, null when unknown.
  virtual const IID* GetSuperTypeIID() = 0;
  // positions 3 to 5
  virtual HRESULT Reserved3() { return E_NOTIMPL; }
  virtual HRESULT Reserved4() { return E_NOTIMPL; }
  virtual HRESULT Reserved5() { return E_NOTIMPL; }
  // position 6: the annotation's status, 0 unless the annotation kind keeps one (datums);
  // the identifier vocabularies of reference frames skip datums of status 2, 4 and 6.
  virtual HRESULT GetStatus(int* oStatus) {
    if (!oStatus)
      return E_INVALIDARG;
    *oStatus = 0;
    return S_OK;
  }
};
KVR_DECLARE_HANDLER(KVRITPSType);
