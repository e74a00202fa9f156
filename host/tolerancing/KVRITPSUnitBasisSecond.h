// The second form of the unit basis of a tolerance.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSUnitBasisSecond : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSUnitBasisSecond, KVRBaseUnknown, "{8CD4D4BD-3F85-11D5-951F-001083793121}")
public:
  // positions 1 to 9
  virtual HRESULT UnitBasisReserved1() { return E_NOTIMPL; }
  virtual HRESULT UnitBasisReserved2() { return E_NOTIMPL; }
  virtual HRESULT UnitBasisReserved3() { return E_NOTIMPL; }
  virtual HRESULT UnitBasisReserved4() { return E_NOTIMPL; }
  virtual HRESULT UnitBasisReserved5() { return E_NOTIMPL; }
  virtual HRESULT UnitBasisReserved6() { return E_NOTIMPL; }
  virtual HRESULT UnitBasisReserved7() { return E_NOTIMPL; }
  virtual HRESULT UnitBasisReserved8() { return E_NOTIMPL; }
  virtual HRESULT UnitBasisReserved9() { return E_NOTIMPL; }
  // position 10: 1 when the unit basis has a second length.
  virtual HRESULT HasSecondLength(KVRBoolean* oHas) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSUnitBasisSecond);
