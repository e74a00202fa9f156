// A geometrical tolerance: it answers the tolerance-value interface and keeps its value
// parameters in attributes ("TolValueType", "TolNumValue", ...). A unit basis, a secondary value
// and a shifted profile zone are given by knobs; the unit basis answers through its first or its
// second interface, or neither.
#pragma once

#include "tolerancing/Annotation.h"
#include "tolerancing/KVRITPSUnitBasis.h"
#include "tolerancing/KVRITPSUnitBasisSecond.h"

namespace kvrhost {

class KVR_EXPORT ToleranceAnnotation : public Annotation,
                                       public KVRITPSUnitBasis,
                                       public KVRITPSUnitBasisSecond {
  KVR_DECLARE_CLASS(ToleranceAnnotation, Annotation, KVRITPSUnitBasis, KVRITPSUnitBasisSecond)
public:
  ToleranceAnnotation(const std::string& iLateType, const std::string& iName);

  enum class UnitBasisInterface { None, First, Second };
  // Which interface answers whether the unit basis has a second length, and its answer.
  void SetUnitBasisAnswer(UnitBasisInterface iInterface, KVRBoolean iHasSecondLength);
  void MarkSecondary();
  void MarkShiftedProfile();

  HRESULT HasSecondLength(KVRBoolean* oHas) override;

  void* ResolveInterface(const IID& iIID) override;

private:
  UnitBasisInterface _unitBasis = UnitBasisInterface::None;
  KVRBoolean _hasSecondLength = 0;
};

} // namespace kvrhost
