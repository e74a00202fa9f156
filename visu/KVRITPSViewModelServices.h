// Services that other libraries use to make annotation views from TTRS and to let a view follow
// its TTRS: the transformation stored in the view's "ViewTransf" maps the TTRS's own axis plane
// onto the view plane.
#pragma once

#include "om/IUnknown.h"
#include "om/KVRHandler.h"

class KVRIQDMSet;
class KVRITPSView;
class KVRITTRS;
class KVRMathPlane;
class KVRMathTransformation;

class KVR_EXPORT KVRITPSViewModelServices : public virtual IUnknown {
  KVR_DECLARE_INTERFACE(KVRITPSViewModelServices, "{6E35E98E-8553-445C-9FD8-433C9F642395}")
public:
  // 1: stores in the view the transformation from its first TTRS's axis plane to iPlane; 0 when
  // written, E_FAIL otherwise.
  virtual HRESULT StoreViewTransformation(KVRITPSView* iView, const KVRMathPlane* iPlane) = 0;
  // 2: the transformation with linear part P2 · P1⁻¹ and translation P1 · (o2 − o1), where Pk
  // has the plane's first direction, second direction and normal as columns; does nothing when
  // an argument is null.
  virtual void ComputePlaneToPlaneTransformation(const KVRMathPlane* iFromPlane,
                                                 const KVRMathPlane* iToPlane,
                                                 KVRMathTransformation* oTransformation) = 0;
  // 3: whether the object's first TTRS gives a plain view (oIsPlain) or one tied to its
  // geometry (oIsTied); oTTRS receives that TTRS with a reference.
  virtual HRESULT ClassifyViewTTRS(IUnknown* iObject, unsigned char* oIsPlain,
                                   unsigned char* oIsTied, KVRITTRS** oTTRS) = 0;
  // 4: a new view through the set's view factory, on the object's plane turned by iKind (1 to
  // 6); iSet may be null (the object's set); oView is passed to the factory.
  virtual HRESULT CreateViewFromPlane(IUnknown* iObject, int iKind, KVRBaseUnknown* iViewData,
                                      KVRIQDMSet* iSet, KVRITPSView** oView) = 0;
  // 5: whether the TTRS (iTTRS, else the view's first TTRS) can define the view.
  virtual HRESULT CanDefineView(KVRITPSView* iView, unsigned char* oResult, KVRITTRS* iTTRS) = 0;
  // 6: the local plane of the TTRS; 0 whatever was found, E_INVALIDARG for a null TTRS.
  virtual HRESULT GetTTRSLocalPlane(KVRITTRS* iTTRS, KVRMathPlane* oPlane) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSViewModelServices);
