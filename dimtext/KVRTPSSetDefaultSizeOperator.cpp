/*
 * Recomputes the feature-of-size attributes stored on a dimension when its standard changes
 * between ASME and ISO, and reads a dimension's type numbers and an annotation's first TTRS. Both
 * attribute updates run in the same three stages: ReadSwitchInputs gathers the record, size case
 * and feature counts, the KVRTPSDimFOS mapping functions derive the new modifiers, and the setters
 * then write them to the record. Nothing is kept between calls, so the record on the dimension is
 * the only state that a switch changes.
 */
#include "dimtext/KVRTPSSetDefaultSizeOperator.h"

#include "common/KVRAssertionReport.h"
#include "dimtext/KVRIQDMDimServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMISOSizesModifiers.h"
#include "tolerancing/KVRITPSDimLimits.h"
#include "tolerancing/KVRTPSDimFOS.h"
#include "ttrs/KVRITTRSList.h"

namespace {

constexpr int kQDMDimServices = 73;

// What both switches read of a dimension: its record, the services and the counts.
struct SwitchInputs {
  KVRIQDMISOSizesModifiers_var record;
  KVRIQDMDimServices_var services;
  KVRTPSSizeCase size = KVRTPSSizeCaseNone;
  KVRTPSSubSizeCase sub = KVRTPSSubSizeCaseNone;
  int components = 0;
  int surfaces = 0;
  KVRRawCollint counts;
  int total = 0;
};

// Returns false for a null dimension, one without a modifier record, or when the services
// component cannot be created. Both callers then return before any setter, leaving the dimension
// as it was.
bool ReadSwitchInputs(KVRITPSAdvDim* iDimension, SwitchInputs& oInputs) {
  if (!iDimension)
    return false;
  oInputs.record = KVRIQDMISOSizesModifiers_var(iDimension);
  if (!oInputs.record ||
      FAILED(KVRQDMInstantiateComponent(kQDMDimServices, oInputs.services.Out())) ||
      !oInputs.services)
    return false;
  // Must come before the counts call, which takes the sub-size case filled in here.
  oInputs.services->GetSizeFeatureKind(iDimension, oInputs.size, oInputs.sub);
  oInputs.services->GetFeatureCounts(iDimension, oInputs.sub, oInputs.components,
                                     oInputs.surfaces, oInputs.counts);
  // The list is indexed from 1. Counts of 2 and 3 give a total of 5, and an empty list leaves it
  // at 0.
  for (int i = 1; i <= oInputs.counts.Size(); ++i)
    oInputs.total += oInputs.counts[i];
  return true;
}

} // namespace

HRESULT KVRTPSSetDefaultSizeOperator::ASMEToISOStandardSwitchTPSSetUpdate(const KVRIQDMSet_var&) {
  return E_NOTIMPL;
}
HRESULT KVRTPSSetDefaultSizeOperator::ISOToASMEStandardSwitchTPSSetUpdate(const KVRIQDMSet_var&) {
  return E_NOTIMPL;
}
void KVRTPSSetDefaultSizeOperator::ASMEToISOStandardSwitchDimUpdate(const KVRBaseUnknown_var&) {}
void KVRTPSSetDefaultSizeOperator::ISOToASMEStandardSwitchDimUpdate(const KVRBaseUnknown_var&) {}
void KVRTPSSetDefaultSizeOperator::UpdateExistingDimensions(const KVRIQDMSet_var&,
                                                            const DefaultSizeOperatorType&,
                                                            const int&) {}
unsigned char
KVRTPSSetDefaultSizeOperator::CheckISOToASME_ISO14405DimValidity(const KVRBaseUnknown_var&) {
  return 0;
}
unsigned char KVRTPSSetDefaultSizeOperator::Is_ISO14405_Supported(const KVRBaseUnknown_var&) {
  return 0;
}

HRESULT KVRTPSSetDefaultSizeOperator::GetDimInformation(const KVRITPSDimension* iDimension,
                                                        KVRTPSDimInfoHolder& oInfo) {
  if (!iDimension)
    return E_FAIL;
  // The cast only serves the interface queries below; the dimension is read through getters and
  // not set.
  auto* dimension = const_cast<KVRITPSDimension*>(iDimension);
  KVRITPSAdvDim_var advanced(dimension);
  KVRITPSDimLimits_var limits(dimension);
  // Both interfaces are required before anything is copied out, so oInfo keeps its old contents on
  // either error return.
  if (!advanced || !limits) {
    KVR_ASSERT_NULL_POINTER();
    return E_UNEXPECTED;
  }
  KVRTPSDimensionType type = 0;
  int subType = 0, valueType = 0;
  KVRTPSSingleLimit single = 0;
  advanced->GetDimensionType(&type);
  advanced->GetDimensionSubType(&subType);
  limits->GetValueType(&valueType);
  limits->GetSingleLimit(&single);
  oInfo._DimType = type;
  oInfo._DimSubType = subType;
  // The holder numbers value types one lower than the limits interface: 1 there is stored as 0, 3
  // as 2.
  oInfo._ValueType = valueType - 1;
  oInfo._SingleLimit = single;
  return S_OK;
}

void KVRTPSSetDefaultSizeOperator::GetFirstTTRSOfTPS(KVRITPS* iAnnotation, KVRITTRS** oTTRS) {
  if (!iAnnotation || !oTTRS)
    return;
  KVRITTRSList_var list;
  int count = 0;
  // On a failed or empty list *oTTRS is not written, so a caller that tests the result must set it
  // to null beforehand.
  if (FAILED(iAnnotation->GetTTRS(list.OutTyped())) || !list || FAILED(list->Count(&count)) ||
      count < 1)
    return;
  list->Item(0, oTTRS);
}

void KVRTPSSetDefaultSizeOperator::UpdateDimFOSAttrOnASMEToISOStdSwitch(KVRITPSAdvDim* iDimension) {
  SwitchInputs in;
  if (!ReadSwitchInputs(iDimension, in))
    return;
  // The UF value comes first because both the NX modifier and the UF label are derived from it.
  const int uf = KVRTPSDimFOS::GetUFModValueOnSwitchStandardToISO(in.sub, in.components,
                                                                  in.surfaces, in.total);
  const int ct = KVRTPSDimFOS::GetCTModValueOnSwitchStandardToISO(in.record.get(), in.sub);
  const int nx = KVRTPSDimFOS::GetNXmodValueOnSwitchStandardToISO(in.size, in.sub, uf,
                                                                  in.components, in.total);
  const KVRUnicodeString text = in.services->GetFOSUFLabel(in.sub, in.components, in.counts, uf);
  // Writing starts only after every value is computed, since the CT mapping is handed the same
  // record and must see it as it was before the switch.
  in.record->SetUFModifier(uf);
  in.record->SetCTorCFModifier(ct);
  in.record->SetNXModifier(nx);
  in.record->SetUFText(text);
}

void KVRTPSSetDefaultSizeOperator::UpdateDimFOSAttrOnISOToASMEStdSwitch(KVRITPSAdvDim* iDimension) {
  SwitchInputs in;
  if (!ReadSwitchInputs(iDimension, in))
    return;
  // The mapping receives the record with its ISO modifiers still in place, so this call has to
  // stay ahead of the setters. Its result then drives both the NX modifier and the repetition
  // text.
  const int cf = KVRTPSDimFOS::GetCFModValueOnSwitchStandardToASME(
      in.record.get(), in.sub, in.components, in.surfaces, in.total);
  const int nx = KVRTPSDimFOS::GetNXmodValueOnSwitchStandardToASME(in.sub, cf);
  const KVRUnicodeString text = in.services->BuildRepetitionText(in.sub, in.components, cf);
  // The UF modifier is cleared for ASME, while the UF text field is reused for the repetition
  // text.
  in.record->SetUFModifier(0);
  in.record->SetCTorCFModifier(cf);
  in.record->SetNXModifier(nx);
  in.record->SetUFText(text);
}
