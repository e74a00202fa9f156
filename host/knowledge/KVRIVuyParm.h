// A knowledge parameter: its name, its magnitude ("LENGTH", "ANGLE" or none) and its value in
// SI units. The interface has 41 places; those that no caller here reads answer E_NOTIMPL.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIVuyParm : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIVuyParm, KVRBaseUnknown)
public:
  // position 1: the parameter's name.
  virtual KVRUnicodeString GetParmName() = 0;
  // position 2: the name of its magnitude, empty for a dimensionless parameter.
  virtual KVRUnicodeString GetMagnitudeName() = 0;
  // position 3: the value as a real number in SI units; E_FAIL while it has none.
  virtual HRESULT GetRealValue(double* oValue) = 0;
  // positions 4 to 6: integer, boolean and text values.
  // position 4: the value as an integer (a real value rounded); E_FAIL while it has none.
  virtual HRESULT GetIntegerValue(int* oValue) { (void)oValue; return E_NOTIMPL; }
  virtual HRESULT ParmReserved5() { return E_NOTIMPL; }
  // position 6: the value as a text; E_FAIL for a parameter that holds no text.
  virtual HRESULT GetTextValue(KVRUnicodeString& oText) { (void)oText; return E_NOTIMPL; }
  // position 7: 1 when the parameter has a value.
  virtual int IsValuated() = 0;
  // positions 8 to 41
  virtual HRESULT ParmReserved8() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved9() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved10() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved11() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved12() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved13() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved14() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved15() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved16() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved17() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved18() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved19() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved20() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved21() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved22() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved23() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved24() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved25() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved26() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved27() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved28() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved29() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved30() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved31() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved32() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved33() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved34() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved35() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved36() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved37() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved38() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved39() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved40() { return E_NOTIMPL; }
  virtual HRESULT ParmReserved41() { return E_NOTIMPL; }
};
KVR_DECLARE_HANDLER(KVRIVuyParm);
