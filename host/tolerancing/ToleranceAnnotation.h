// A geometrical tolerance: it answers the tolerance-value interface and keeps its value
// parameters in attributes ("TolValueType", "TolNumValue", ...). A unit basis, a secondary value
// and a shifted profile zone are given by knobs; the unit basis answers through its first or its
// second interface, or neither.
#pragma once

#include "tolerancing/Annotation.h"
#include "tolerancing/KVRITPSUnitBasis.h"
#include "tolerancing/KVRITPSUnitBasisSecond.h"
#include "tolerancing/KVRITPSToleranceWithFrame.h"
#include "om/KVRBaseUnknown_WR.h"

namespace kvrhost {

class KVR_EXPORT ToleranceAnnotation : public Annotation,
                                       public KVRITPSUnitBasis,
                                       public KVRITPSUnitBasisSecond,
                                       public KVRITPSToleranceWithFrame {
  KVR_DECLARE_CLASS(ToleranceAnnotation, Annotation, KVRITPSUnitBasis, KVRITPSUnitBasisSecond,
                    KVRITPSToleranceWithFrame)
public:
  ToleranceAnnotation(const std::string& iLateType, const std::string& iName);

  enum class UnitBasisInterface { None, First, Second };
  // Which interface answers whether the unit basis has a second length, and its answer.
  void SetUnitBasisAnswer(UnitBasisInterface iInterface, KVRBoolean iHasSecondLength);
  void MarkSecondary();
  void MarkShiftedProfile();

  HRESULT HasSecondLength(KVRBoolean* oHas) override;

  // The frame the tolerance refers to; a tolerance without one does not answer
  // KVRITPSToleranceWithFrame.
  void SetFrame(Annotation* iFrame);
  HRESULT GetReferenceFrame(KVRITPSReferenceFrame** oFrame) override;

  void* ResolveInterface(const IID& iIID) override;

private:
  UnitBasisInterface _unitBasis = UnitBasisInterface::None;
  KVRBoolean _hasSecondLength = 0;
  KVRBaseUnknown_WR _frame;
  bool _withFrame = false;
};

} // namespace kvrhost
