// The tolerancing UI services of the host (component TPS 26). The positions after the first
// come with the services that call them.
#pragma once

#include "om/KVRHandler.h"

class KVRITTRS;
class KVRITTRSFactory;
class KVRIRGEFactory;

class KVR_EXPORT KVRITPSUIServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSUIServices, KVRBaseUnknown)
public:
  // position 1: how broken geometry shows on annotations: 0 never, 1 as soon as one RGE of the
  // annotation is broken, 2 when all are.
  virtual HRESULT GetBrokenDisplayMode(int& oMode) = 0;
  // position 2: the objects of a pick path.
  virtual HRESULT UIReserved2() { return E_NOTIMPL; }
  // position 3: the TTRS and RGE factories of a context's document (its TTRS container, made
  // when missing), each with a reference; oThird (may be null) gets null and ioValue (may be
  // null) 1. iMode is 0. E_FAIL and nulls for a context outside a document.
  virtual HRESULT GetFactories(int iMode, KVRBaseUnknown* iContext, KVRITTRSFactory** oTTRSFactory,
                               KVRIRGEFactory** oRGEFactory, KVRBaseUnknown** oThird,
                               int* ioValue) = 0;
  // positions 4 to 6: path adaptation, highlightable object, highlight sets.
  virtual HRESULT UIReserved4() { return E_NOTIMPL; }
  virtual HRESULT UIReserved5() { return E_NOTIMPL; }
  virtual HRESULT UIReserved6() { return E_NOTIMPL; }
  // position 7: links a constructed geometry to its TTRS and to the TTRS it was built on: the
  // constructed geometry's TTRS represents the source TTRS and, when the constructed geometry has
  // no TTRS of its own yet, becomes its first own TTRS. E_FAIL for a missing argument.
  virtual HRESULT LinkCG(KVRBaseUnknown* iCG, KVRITTRS* iCGTTRS, KVRITTRS* iSourceTTRS) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSUIServices);
