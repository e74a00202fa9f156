// The constructed-geometry factories: an annotation set's (SetCGFactory, on the set's late
// type; the set holds what it makes) and a part container's (PartContainerCG, on the part
// container's late type; the container holds what it makes, with no father). Each new
// constructed geometry is named after its kind with ".n" (n counts the factory's creations),
// is evaluated on its inputs, and is shown. The fault point CGFactory makes every creation
// fail.
#pragma once

#include "tolerancing/KVRITPSCGContainerFactory.h"
#include "tolerancing/KVRITPSCGFactory.h"

#include <vector>

namespace kvrhost {

class ConstructedGeometry;

class KVR_EXPORT SetCGFactory : public KVRITPSCGFactory {
  KVR_DECLARE_CLASS(SetCGFactory, KVRBaseUnknown, KVRITPSCGFactory)
public:
  HRESULT CreatePoint(KVRITTRS* iTTRS, KVRBaseUnknown** oCG, int iType) override;
  HRESULT CreateAxis(KVRITTRS* iTTRS, KVRBaseUnknown** oCG, int iType) override;
  HRESULT CreatePlane(KVRITTRS* iTTRS, KVRBaseUnknown** oCG, int iType,
                      KVRBaseUnknown* iSupport) override;
  HRESULT CreateCircle(KVRITTRS* iTTRS, KVRBaseUnknown* iReference, KVRBaseUnknown** oCG,
                       int iType) override;
  HRESULT CreateCylinder(KVRITTRS* iTTRS, KVRITTRS* iReference, KVRBaseUnknown** oCG,
                         unsigned char iIsReference, int iType,
                         KVRBaseUnknown* iSupport) override;
  HRESULT CreateFromTwoElements(KVRBaseUnknown* iFirst, KVRBaseUnknown* iSecond,
                                KVRBaseUnknown** oCG, int iType) override;
  HRESULT CreateElementsThread(KVRITTRS* iTTRS, KVRBaseUnknown* iSupport, KVRBaseUnknown* iUpper,
                               KVRBaseUnknown* iLower, KVRBaseUnknown* iCylinder,
                               KVRBaseUnknown** oCG, int iType) override;
  HRESULT CreateSpecial(KVRBaseUnknown* iFirst, KVRBaseUnknown* iSecond,
                        KVRBaseUnknown** oCG) override;

private:
  HRESULT Create(int iType, const std::vector<KVRBaseUnknown*>& iInputs, KVRBaseUnknown* iSupport,
                 bool iCombined, KVRBaseUnknown** oCG, ConstructedGeometry** oMade = nullptr);
  int _made = 0;
};

class KVR_EXPORT PartContainerCG : public KVRITPSCGContainerFactory {
  KVR_DECLARE_CLASS(PartContainerCG, KVRBaseUnknown, KVRITPSCGContainerFactory)
public:
  HRESULT CreatePoint(KVRISpecObject** oCG, KVRITTRS* iTTRS, int iType) override;
  HRESULT CreateAxis(KVRISpecObject** oCG, KVRITTRS* iTTRS, int iType) override;
  HRESULT CreatePlane(KVRISpecObject** oCG, KVRITTRS* iTTRS, int iType) override;
  HRESULT CreateCircle(KVRISpecObject** oCG, KVRISpecObject* iReference, KVRITTRS* iTTRS,
                       int iType) override;
  HRESULT CreateCylinder(KVRISpecObject** oCG, KVRITTRS* iTTRS, KVRITTRS* iReference,
                         unsigned char iIsReference, int iType) override;
  HRESULT CreateThread(KVRISpecObject** oCG, KVRITTRS* iElementTTRS, KVRBaseUnknown* iElement,
                       int iType) override;
  HRESULT CreateFromTwoElements(KVRISpecObject** oCG, KVRBaseUnknown* iFirst,
                                KVRBaseUnknown* iSecond, int iType) override;

private:
  HRESULT Create(int iType, const std::vector<KVRBaseUnknown*>& iInputs, KVRBaseUnknown* iSupport,
                 bool iCombined, KVRISpecObject** oCG);
  int _made = 0;
};

} // namespace kvrhost
