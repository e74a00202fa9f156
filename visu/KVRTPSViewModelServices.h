// The view model services component, made by the name "KVRTPSViewModelServices" through the
// class factory of KVRETPSViewModelServicesCreate. It holds no data.
#pragma once

#include "geometry/KVRIMf3DAxisSystem.h"
#include "visu/KVRITPSViewModelServices.h"

class KVR_EXPORT KVRTPSViewModelServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRTPSViewModelServices, KVRBaseUnknown)
public:
  KVRTPSViewModelServices();
  ~KVRTPSViewModelServices() override;

  HRESULT StoreViewTransformation(KVRITPSView* iView, const KVRMathPlane* iPlane);
  void ComputePlaneToPlaneTransformation(const KVRMathPlane* iFromPlane,
                                         const KVRMathPlane* iToPlane,
                                         KVRMathTransformation* oTransformation);
  HRESULT ClassifyViewTTRS(IUnknown* iObject, unsigned char* oIsPlain, unsigned char* oIsTied,
                           KVRITTRS** oTTRS);
  HRESULT CreateViewFromPlane(IUnknown* iObject, int iKind, KVRBaseUnknown* iViewData,
                              KVRIQDMSet* iSet, KVRITPSView** oView);
  HRESULT CanDefineView(KVRITPSView* iView, unsigned char* oResult, KVRITTRS* iTTRS);
  HRESULT GetTTRSLocalPlane(KVRITTRS* iTTRS, KVRMathPlane* oPlane);

private:
  // The axis system the TTRS stands on (directly or through a drafting connector); 0 with a
  // null answer when there is none, E_INVALIDARG for a null TTRS.
  HRESULT GetTTRSAxisSystem(KVRITTRS* iTTRS, KVRIMf3DAxisSystem** oAxisSystem);
  // The plane of the sketch the TTRS's single RGE lies in.
  HRESULT GetTTRSSketchPlane(KVRITTRS* iTTRS, KVRMathPlane* oPlane);
};
