// An annotation that a drafting object draws, and the delegation manager of a drafting view.
#pragma once

#include "om/KVRHandler.h"

class KVRITPS;
class KVRMathPlane;

class KVR_EXPORT KVRIQDMDrawable : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMDrawable, KVRBaseUnknown)
public:
  // position 1
  virtual HRESULT Reserved1() = 0;
  // position 2: updates the drawing of the annotation.
  virtual HRESULT Update(double iParameter) = 0;
  // positions 3 to 7
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  virtual HRESULT Reserved5() = 0;
  virtual HRESULT Reserved6() = 0;
  virtual HRESULT Reserved7() = 0;
  // position 8: the drafting object that draws the annotation, with a reference; E_FAIL and
  // null when there is none.
  virtual HRESULT GetDraftingObject(KVRBaseUnknown** oObject) = 0;
  // position 9: the depths come with the code that uses them.
  virtual HRESULT Reserved9() { return E_NOTIMPL; }
  // position 10: the plane the annotation is drawn in; E_FAIL when it has none.
  virtual HRESULT GetPlane(KVRMathPlane& oPlane) { (void)oPlane; return E_FAIL; }
};
KVR_DECLARE_HANDLER(KVRIQDMDrawable);

class KVR_EXPORT KVRIQDMDelegationMngt : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMDelegationMngt, KVRBaseUnknown)
public:
  // position 1: the annotation is drawn by delegation from now on.
  virtual HRESULT AddDelegation(KVRITPS* iAnnotation) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMDelegationMngt);
