// The constraint of a drafting dimension: the geometries it measures between.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIDimCst : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDimCst, KVRBaseUnknown)
public:
  // positions 1 to 7
  virtual HRESULT CstReserved1() = 0;
  virtual HRESULT CstReserved2() = 0;
  virtual HRESULT CstReserved3() = 0;
  virtual HRESULT CstReserved4() = 0;
  virtual HRESULT CstReserved5() = 0;
  virtual HRESULT CstReserved6() = 0;
  virtual HRESULT CstReserved7() = 0;
  // position 8: the geometries of the constraint (at most three), each with a reference held
  // by the caller's handlers, and their count; iContainer is null. The handlers past the count
  // are emptied.
  virtual HRESULT GetGeometries(KVRBaseUnknown* iContainer, int& oCount,
                                KVRBaseUnknown_var (&oGeometries)[3]) = 0;
};
KVR_DECLARE_HANDLER(KVRIDimCst);
