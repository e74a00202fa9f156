// The tolerancing model's view of a TTRS: the class code it forms with another TTRS.
#pragma once

#include "om/KVRHandler.h"

class KVRITTRS;

class KVR_EXPORT KVRIQDMTTRS : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMTTRS, KVRBaseUnknown)
public:
  // positions 1 and 2
  virtual HRESULT QDMTTRSReserved1() = 0;
  virtual HRESULT QDMTTRSReserved2() = 0;
  // position 3: the code XYR of this TTRS with iOther (relation 1 concentric or coaxial);
  // E_FAIL for a null TTRS.
  virtual HRESULT GetClassCode(KVRITTRS* iOther, int* oCode) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMTTRS);
