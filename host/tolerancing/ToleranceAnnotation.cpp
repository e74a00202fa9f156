/*
 * Builds tolerance annotations whose interfaces depend on the state of each instance. The class
 * implements the frame and unit-basis interfaces for all, and ResolveInterface hides those that
 * the current settings do not allow. The Mark methods work the other way and add marker
 * interfaces. SetFrame and SetUnitBasisAnswer therefore have to run before a caller asks for the
 * interfaces they open.
 */
#include "tolerancing/ToleranceAnnotation.h"

#include "om/KVRRegistration.h"
#include "tolerancing/KVRITPSSecondaryTolerance.h"
#include "tolerancing/KVRITPSShiftedProfileTolerance.h"
#include "tolerancing/KVRITPSToleranceValue.h"

namespace kvrhost {

namespace {

// Both late types get their value attributes from here, so a name added to a list reaches
// tolerances with and without a frame.
void DeclareValueAttributes(const char* iLateType) {
  for (const char* name : {"TolValueType", "RestrictiveValue", "ResValueType", "UnitBasis",
                           "RefTolValueType"})
    AttributeSchema::Declare(iLateType, name, AttributeType::Integer);
  for (const char* name : {"TolNumValue", "TolTabValue", "ResNumValue", "ResTabValue",
                           "UnitBasisLength1", "UnitBasisLength2", "ProfNumValue",
                           "RefTolNumValue", "RefTolTabValue"})
    AttributeSchema::Declare(iLateType, name, AttributeType::FeatureList);
}

// The comma expression runs both declarations during static initialisation, and the constant
// exists only to trigger them.
const bool kSchemaDeclared = (DeclareValueAttributes("KVRTPSToleranceWithDRF"),
                              DeclareValueAttributes("KVRTPSToleranceWithoutDRF"), true);

} // namespace

ToleranceAnnotation::ToleranceAnnotation(const std::string& iLateType, const std::string& iName)
    : Annotation(iLateType, iName) {
  (void)kSchemaDeclared;
  AddMarker(KVRITPSToleranceValue::ClassIID);
}

void ToleranceAnnotation::SetUnitBasisAnswer(UnitBasisInterface iInterface,
                                             KVRBoolean iHasSecondLength) {
  _unitBasis = iInterface;
  _hasSecondLength = iHasSecondLength;
}

void ToleranceAnnotation::MarkSecondary() {
  AddMarker(KVRITPSSecondaryTolerance::ClassIID);
}

void ToleranceAnnotation::MarkShiftedProfile() {
  AddMarker(KVRITPSShiftedProfileTolerance::ClassIID);
}

HRESULT ToleranceAnnotation::HasSecondLength(KVRBoolean* oHas) {
  if (!oHas)
    return E_INVALIDARG;
  *oHas = _hasSecondLength;
  return S_OK;
}

// The flag and the weak reference are separate on purpose of state: the flag stays set when the
// frame is destroyed, so the with-frame interface still answers but GetReferenceFrame gives
// E_FAIL. A null frame clears both.
void ToleranceAnnotation::SetFrame(Annotation* iFrame) {
  _withFrame = iFrame != nullptr;
  _frame = KVRBaseUnknown_WR(iFrame ? iFrame->GetImpl() : nullptr);
}

HRESULT ToleranceAnnotation::GetReferenceFrame(KVRITPSReferenceFrame** oFrame) {
  if (!oFrame)
    return E_INVALIDARG;
  *oFrame = nullptr;
  // Locking holds the frame for the length of this call only, so the caller gets a reference of
  // its own.
  KVRITPSReferenceFrame_var frame = _frame.Lock();
  if (!frame)
    return E_FAIL;
  *oFrame = frame.get();
  (*oFrame)->AddRef();
  return S_OK;
}

// Each unit-basis interface answers only under its own setting: with First the second one gives
// null, and with Second the first one does. Requests that pass these tests go on to the base
// class.
void* ToleranceAnnotation::ResolveInterface(const IID& iIID) {
  if (iIID == KVRITPSToleranceWithFrame::ClassIID && !_withFrame)
    return nullptr;
  if ((iIID == KVRITPSUnitBasis::ClassIID && _unitBasis != UnitBasisInterface::First) ||
      (iIID == KVRITPSUnitBasisSecond::ClassIID && _unitBasis != UnitBasisInterface::Second))
    return nullptr;
  return Annotation::ResolveInterface(iIID);
}

} // namespace kvrhost

using kvrhost::ToleranceAnnotation;
KVR_IMPLEMENT_CLASS(ToleranceAnnotation, Implementation, "KVRTPSToleranceWithDRF")
