// The tolerancing UI services of the host (component TPS 26). The positions after the first
// come with the services that call them.
#pragma once

#include "om/KVRHandler.h"

class KVRITTRS;
class KVRHSO;
class KVRPathElement;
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
  // position 4: adapts a path in place to the current context. E_FAIL for a null path.
  virtual HRESULT AdaptPath(KVRPathElement* ioPath) = 0;
  // position 5: the object that highlights a path (one reference for the caller) and a flag
  // byte. E_FAIL and null for a null or empty path.
  virtual HRESULT MakeHighlightable(KVRPathElement* iPath, KVRBoolean* oFlag,
                                    KVRBaseUnknown** oObject) = 0;
  // position 6: adds a highlightable object to a highlight set, with the caller's two flags.
  // E_FAIL for a null object or set.
  virtual HRESULT AddToHSO(KVRBaseUnknown* iObject, KVRHSO* iHSO, KVRBoolean iFirst,
                           KVRBoolean iSecond) = 0;
  // position 7: links a constructed geometry to its TTRS and to the TTRS it was built on: the
  // constructed geometry's TTRS represents the source TTRS and, when the constructed geometry has
  // no TTRS of its own yet, becomes its first own TTRS. E_FAIL for a missing argument.
  virtual HRESULT LinkCG(KVRBaseUnknown* iCG, KVRITTRS* iCGTTRS, KVRITTRS* iSourceTTRS) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSUIServices);
