/*
 * Keeps the value formats, tolerance name, constraint and version of one drafting dimension and
 * answers the drafting interfaces from them. GetValue and GetTolerance hand out the dimension
 * itself, while GetFormat hands out one of two format objects. The display-format getters read
 * those same two objects, so a change made through a format shows at once in GetPrecision or
 * GetDescriptionName. Interface pointers handed out carry a reference that the caller must
 * release. The free functions at the end answer questions about an annotation or a container.
 */
#include "drafting/DraftingDimension.h"

#include "om/KVRRegistration.h"
#include "tolerancing/KVRITPSSet.h"

#include <cmath>

namespace kvrhost {

HRESULT DraftingValueFormat::GetFormatName(KVRUnicodeString& oName) {
  oName = name;
  return S_OK;
}
HRESULT DraftingValueFormat::GetFormatUnit(int& oUnit) {
  oUnit = unit;
  return S_OK;
}
HRESULT DraftingValueFormat::GetFormatDisplayUnit(int& oUnit) {
  oUnit = displayUnit;
  return S_OK;
}
HRESULT DraftingValueFormat::GetFormatPrecision(double& oStep) {
  oStep = step;
  return S_OK;
}
HRESULT DraftingValueFormat::GetFormatType(int& oType) {
  oType = type;
  return S_OK;
}
HRESULT DraftingValueFormat::GetFormatDisplayFactor(int& oFactor) {
  oFactor = displayFactor;
  return S_OK;
}
HRESULT DraftingValueFormat::GetAvailableFormatDisplayFactor(int& oCount) {
  oCount = available;
  return S_OK;
}
// The name passes through NumericalDisplayName, as the constructor's names do, so stored names
// share one form.
HRESULT DraftingValueFormat::SetFormatName(const KVRUnicodeString& iName) {
  name = NumericalDisplayName(iName.ConvertToUTF8());
  return S_OK;
}
// Changes unit alone; displayUnit keeps its value.
HRESULT DraftingValueFormat::SetFormatUnit(const int& iUnit) {
  unit = iUnit;
  return S_OK;
}
HRESULT DraftingValueFormat::SetFormatPrecision(const double& iStep) {
  step = iStep;
  return S_OK;
}
HRESULT DraftingValueFormat::SetFormatType(const int& iType) {
  type = iType;
  return S_OK;
}
// Accepts 1 up to available and otherwise leaves the old factor in place. With available at its
// initial 1, a factor of 2 is refused.
HRESULT DraftingValueFormat::SetFormatDisplayFactor(const int& iFactor) {
  if (iFactor < 1 || iFactor > available)
    return E_INVALIDARG;
  displayFactor = iFactor;
  return S_OK;
}

DraftingDimension::DraftingDimension(KVRBaseUnknown* iSet)
    : ModelObject("KVRDrwDimension"), _set(iSet) {
  // The holders keep the interface references, while the raw pointers to the same objects give
  // direct access to their fields.
  for (int i = 0; i < 2; ++i) {
    _formats[i] = new DraftingValueFormat;
    _formatHolders[i].Attach(_formats[i]);
  }
  _formats[0]->name = NumericalDisplayName("NUM.DIMM");
  _formats[1]->name = NumericalDisplayName("NUM.INCH");
  _formats[1]->step = 0.001;
  _formats[1]->unit = _formats[1]->displayUnit = 1;
  _constraint = new DimensionConstraint;
  _constraintHolder.Attach(_constraint);
}

HRESULT DraftingDimension::GetDimCst(KVRIDimCst** oConstraint) {
  if (!oConstraint)
    return E_INVALIDARG;
  *oConstraint = _constraint;
  _constraint->AddRef();
  return S_OK;
}

// Fails with a null result while no tolerance format name is set, which is how a caller tells a
// plain value from a toleranced one.
HRESULT DraftingDimension::GetTolerance(KVRIDrwDimTolerance** oTolerance) {
  if (!oTolerance)
    return E_FAIL;
  *oTolerance = nullptr;
  if (!_toleranceFormat)
    return E_FAIL;
  *oTolerance = this;
  AddRef();
  return S_OK;
}

HRESULT DraftingDimension::GetTolFormatName(KVRUnicodeString& oName) {
  if (!_toleranceFormat)
    return E_FAIL;
  oName = *_toleranceFormat;
  return S_OK;
}

HRESULT DraftingDimension::GetValue(KVRIDrwDimValueComponent** oValue) {
  if (!oValue)
    return E_INVALIDARG;
  *oValue = this;
  AddRef();
  return S_OK;
}

// Values count from 1: value 1 gives _formats[0] and value 2 gives _formats[1]. Another number
// fails with a null result.
HRESULT DraftingDimension::GetFormat(int iValue, KVRIDrwDimFormat** oFormat) {
  if (!oFormat)
    return E_INVALIDARG;
  *oFormat = nullptr;
  if (iValue != 1 && iValue != 2)
    return E_FAIL;
  *oFormat = _formatHolders[iValue - 1].get();
  (*oFormat)->AddRef();
  return S_OK;
}

// The enumerator serves directly as the index into _formats, so its numbering must stay in step
// with that array.
DraftingValueFormat* DraftingDimension::Of(NumFormatType iType) {
  return iType <= SecondaryFormat ? _formats[iType] : nullptr;
}

HRESULT DraftingDimension::GetPrecision(NumFormatType iType, int& oDecimals) {
  DraftingValueFormat* format = Of(iType);
  if (!format)
    return E_FAIL;
  // Turns the step into decimals: 0.01 gives 2 and 0.001 gives 3. Rounding absorbs the inexact
  // logarithm, and a step of zero or less, which has no usable logarithm, counts as 0 decimals.
  oDecimals = format->step > 0.0 ? static_cast<int>(std::lround(-std::log10(format->step))) : 0;
  return S_OK;
}

HRESULT DraftingDimension::GetDisplayFactor(NumFormatType iType, int& oFactor) {
  DraftingValueFormat* format = Of(iType);
  if (!format)
    return E_FAIL;
  oFactor = format->displayFactor;
  return S_OK;
}

HRESULT DraftingDimension::GetNumberOfFactors(NumFormatType iType, int& oCount) {
  DraftingValueFormat* format = Of(iType);
  if (!format)
    return E_FAIL;
  oCount = format->available;
  return S_OK;
}

HRESULT DraftingDimension::GetDescriptionName(NumFormatType iType, KVRUnicodeString& oName) {
  DraftingValueFormat* format = Of(iType);
  if (!format)
    return E_FAIL;
  oName = format->name;
  return S_OK;
}

HRESULT DraftingDimension::GetSet(KVRITPSSet** oSet) {
  if (!oSet)
    return E_INVALIDARG;
  *oSet = nullptr;
  // The dimension does not keep its set alive, so the set can be gone by now and the call then
  // fails.
  KVRBaseUnknown* set = _set.Get();
  if (!set)
    return E_FAIL;
  return set->QueryInterface(KVRITPSSet::ClassIID, reinterpret_cast<void**>(oSet));
}

} // namespace kvrhost

int KVRDrwAnnComponentServices::GetVersionNumber(KVRBaseUnknown* iAnnotation) {
  if (!iAnnotation)
    return 0;
  KVRIDrwDimDimension_var dimension;
  // A drafting dimension answers with its own version; for another object the version comes from
  // its AnnotationFormats.
  iAnnotation->QueryInterface(KVRIDrwDimDimension::ClassIID, dimension.Out());
  if (auto* drafting = dynamic_cast<kvrhost::DraftingDimension*>(dimension.get()))
    return drafting->Version();
  const kvrhost::AnnotationFormats* formats = kvrhost::AnnotationFormats::Of(iAnnotation);
  return formats ? formats->Version() : 0;
}

int KVRSpecIsClipSource(KVRBaseUnknown* iContainer) {
  return iContainer && iContainer->IsAKindOf("KVRClipSource") ? 1 : 0;
}

int KVRSpecIsLightClipSource(KVRBaseUnknown* iContainer) {
  return iContainer && iContainer->IsAKindOf("KVRLightClipSource") ? 1 : 0;
}

using kvrhost::DraftingDimension;
using kvrhost::DraftingValueFormat;
KVR_IMPLEMENT_CLASS(DraftingValueFormat, Implementation, "KVRDrwDimFormat")
KVR_IMPLEMENT_CLASS(DraftingDimension, Implementation, "KVRDrwDimension")
