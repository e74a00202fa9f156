// Editing the legacy compartment model one field at a time, and the lists the frame dialog
// offers: the datums of the set as identifiers, their modifiers, the degree-of-freedom choice.
#include "drf/KVRTPSDRFServicesImpl.h"

#include "drf/KVRTPSDRFVocabularies.h"
#include "feature/KVRIAlias.h"
#include "tolerancing/KVRITPSSet.h"
#include "ttrs/KVRITTRSAdvanced.h"
#include "ttrs/KVRITTRSList.h"

namespace {

// The blank choice that stands first in every offered list of identifiers: no identifier.
const KVRUnicodeString kBlankChoice(u"  ");

// The first TTRS of an annotation (null when none).
KVRITTRS_var FirstTTRS(KVRBaseUnknown* iAnnotation) {
  // The smart pointer starts as null, and each failed step returns it that way, so callers need
  // only one test for a missing annotation, list or entry.
  KVRITTRS_var ttrs;
  KVRITPS_var annotation = iAnnotation;
  KVRITTRSList_var list;
  if (!annotation || FAILED(annotation->GetTTRS(list.OutTyped())) || !list || list->Size() == 0)
    return ttrs;
  ttrs = list->At(0);
  return ttrs;
}

} // namespace

// Identifiers, modifiers and boundary values are parallel lists counted from 1. An index is valid
// only if all three reach it, which lets the setters write to one list without checking its size
// again.
bool KVRTPSDRFServicesImpl::IsPosition(int iBox, int iIndex) const {
  if (!IsBox(iBox) || iIndex < 1)
    return false;
  const std::size_t box = BoxAt(iBox);
  return iIndex <= _BoxIdentifiers[box].Size() && iIndex <= _BoxModifiers[box].Size() &&
         iIndex <= _BoxBoundaryValues[box].Size();
}

// Identifiers and annotations are paired by position, one counted from 1 and the other from 0: the
// second identifier belongs to entry 1. An unknown identifier, or one beyond the annotation list,
// gives null.
KVRBaseUnknown_var KVRTPSDRFServicesImpl::PoolAnnotation(const KVRUnicodeString& iIdentifier) {
  KVRBaseUnknown_var annotation;
  const int k = _AvailableIdentifiers.Locate(iIdentifier);
  if (k == 0 || !_TPSList || k > _TPSList->Size())
    return annotation;
  _TPSList->Item(k - 1, annotation.OutTyped());
  return annotation;
}

HRESULT KVRTPSDRFServicesImpl::GetNbDatumsInBox(int iBox, int* oCount) {
  if (!IsBox(iBox) || !oCount)
    return E_INVALIDARG;
  *oCount = _BoxIdentifiers[BoxAt(iBox)].Size();
  return S_OK;
}

// Reading is more lenient than SetModifier: an index past the end, or a box without codes,
// succeeds with code 0, which means no modifier. Only an index below 1 is refused.
HRESULT KVRTPSDRFServicesImpl::GetModifier(int iBox, int iIndex, int* oCode) {
  if (!IsBox(iBox) || !oCode || iIndex < 1)
    return E_INVALIDARG;
  *oCode = 0;
  const std::size_t box = BoxAt(iBox);
  if (_BoxModifiers[box].Size() != 0 && iIndex <= _BoxIdentifiers[box].Size() &&
      iIndex <= _BoxModifiers[box].Size())
    *oCode = _BoxModifiers[box][iIndex];
  return S_OK;
}

HRESULT KVRTPSDRFServicesImpl::SetModifier(int iBox, int iIndex, int iCode) {
  if (!IsPosition(iBox, iIndex))
    return E_INVALIDARG;
  _BoxModifiers[BoxAt(iBox)][iIndex] = iCode;
  return S_OK;
}

HRESULT KVRTPSDRFServicesImpl::GetBoundaryValue(int iBox, int iIndex, double* oValue) {
  if (!IsBox(iBox) || !oValue)
    return E_INVALIDARG;
  // Index 0 stands for no current datum. It succeeds without writing *oValue, so the caller must
  // have set a value beforehand.
  if (iIndex == 0)
    return S_OK;
  if (!IsPosition(iBox, iIndex))
    return E_INVALIDARG;
  *oValue = _BoxBoundaryValues[BoxAt(iBox)][iIndex];
  return S_OK;
}

HRESULT KVRTPSDRFServicesImpl::SetBoundaryValue(int iBox, int iIndex, double iValue) {
  if (!IsPosition(iBox, iIndex))
    return E_INVALIDARG;
  _BoxBoundaryValues[BoxAt(iBox)][iIndex] = iValue;
  return S_OK;
}

HRESULT KVRTPSDRFServicesImpl::GetDatumTranslation(int iBox, KVRBoolean* oFlag) {
  if (!IsBox(iBox) || !oFlag)
    return E_INVALIDARG;
  *oFlag = _BoxTranslation[BoxAt(iBox)];
  return S_OK;
}

// A request for box 1 succeeds but changes nothing, so callers can pass the same flag to each box
// without a special case.
HRESULT KVRTPSDRFServicesImpl::SetDatumTranslation(int iBox, KVRBoolean iFlag) {
  if (!IsBox(iBox))
    return E_INVALIDARG;
  // The primary datum never translates.
  if (iBox != 1)
    _BoxTranslation[BoxAt(iBox)] = iFlag;
  return S_OK;
}

HRESULT KVRTPSDRFServicesImpl::SetDatumTranslationFromText(const KVRUnicodeString& iText,
                                                           int iBox) {
  if (!IsBox(iBox))
    return E_INVALIDARG;
  // The text can only switch the flag on. A text without ">" leaves an earlier setting in place;
  // clearing it takes SetDatumTranslation.
  if (iBox != 1 && iText.SearchSubString(KVRUnicodeString(u">")) > 0)
    _BoxTranslation[BoxAt(iBox)] = 1;
  return S_OK;
}

HRESULT KVRTPSDRFServicesImpl::GetFreeState(int iBox, KVRBoolean* oFlag) {
  if (!IsBox(iBox) || !oFlag)
    return E_INVALIDARG;
  *oFlag = _BoxFreeState[BoxAt(iBox)];
  return S_OK;
}

HRESULT KVRTPSDRFServicesImpl::SetFreeState(int iBox, KVRBoolean iFlag) {
  if (!IsBox(iBox))
    return E_INVALIDARG;
  _BoxFreeState[BoxAt(iBox)] = iFlag;
  return S_OK;
}

HRESULT KVRTPSDRFServicesImpl::GetDegreesOfFreedom(int iBox, unsigned int* oMask) {
  if (!IsBox(iBox) || !oMask)
    return E_INVALIDARG;
  *oMask = _BoxDOFMask[BoxAt(iBox)];
  return S_OK;
}

// The mask is stored as given. A nonzero mask also opens the choice for the next box in
// GetDegreesOfFreedomChoice.
HRESULT KVRTPSDRFServicesImpl::SetDegreesOfFreedom(int iBox, unsigned int iMask) {
  if (!IsBox(iBox))
    return E_INVALIDARG;
  _BoxDOFMask[BoxAt(iBox)] = iMask;
  return S_OK;
}

// The two lists must have the same order, since PoolAnnotation pairs them by position. Without
// annotations only the identifiers are replaced and the previous annotation list stays in use.
HRESULT KVRTPSDRFServicesImpl::SetAvailableIdentifiers(
    const KVRListValKVRUnicodeString& iIdentifiers, KVRITPSList* iAnnotations) {
  _AvailableIdentifiers = iIdentifiers;
  if (!iAnnotations)
    return S_OK;
  _TPSList = iAnnotations;
  // A frame that is already set is kept. Only services without one take the first annotation of
  // the list as their own.
  if (_TPS)
    return S_OK;
  KVRBaseUnknown_var first;
  if (FAILED(iAnnotations->Item(0, first.OutTyped())) || !first)
    return S_OK;
  if (KVRITPS_var annotation = first)
    InitWithTPS(annotation);
  return S_OK;
}

HRESULT KVRTPSDRFServicesImpl::CollectSetDatums() {
  if (!_TPS)
    return E_FAIL;
  // Nothing changes when the set has no annotation to read.
  KVRITPSSet_var set;
  KVRITPSList_var annotations;
  if (FAILED(_TPS->GetSet(set.OutTyped())) || !set ||
      FAILED(set->GetAnnotations(annotations.OutTyped())) || !annotations ||
      annotations->Size() == 0)
    return S_OK;
  // The new list is created before anything is cleared, so a failed creation leaves the old pool
  // complete.
  KVRITPSList_var pool;
  if (FAILED(KVRCreateKVRITPSList(pool.OutTyped())) || !pool)
    return E_FAIL;
  _TPSList = pool;
  _AvailableIdentifiers.RemoveAll();
  // The datums the vocabularies offer: those of the set whose status is not 2, 4 or 6.
  for (const KVRTPSDRFDatum& datum : ::CollectSetDatums(_TPS.get())) {
    _TPSList->Append(datum.object.get());
    if (datum.hasLabel)
      _AvailableIdentifiers.Append(KVRUnicodeString(datum.label));
  }
  return S_OK;
}

// Fills the choices for one position and returns the zero-based place of its current identifier, 0
// for the blank and -1 for a bad box. With pool A, B, C, a box holding A and B, and index 2, A is
// removed, the list becomes blank, B, C, and the result is 1.
int KVRTPSDRFServicesImpl::GetAvailableIdentifiers(int iBox, int iIndex,
                                                   KVRListValKVRUnicodeString& oTexts) {
  if (!IsBox(iBox))
    return -1;
  const KVRListValKVRUnicodeString& identifiers = _BoxIdentifiers[BoxAt(iBox)];
  const int n = identifiers.Size();
  oTexts = _AvailableIdentifiers;
  KVRUnicodeString current;
  if (n != 0 && iIndex >= 1 && iIndex <= n)
    current = identifiers[iIndex];
  // The identifiers used elsewhere in the box are not offered again, one entry per use.
  for (int i = 1; i <= n; ++i)
    if (!(identifiers[i] == current))
      oTexts.RemoveValue(identifiers[i]);
  // The place is taken before the blank goes in. The position counted from 1 without the blank
  // equals the position counted from 0 with it.
  const int position = current.IsNull() ? 0 : oTexts.Locate(current);
  oTexts.InsertAt(1, kBlankChoice);
  return position;
}

// iChoice is the zero-based place in the list that GetAvailableIdentifiers offers for the same box
// and index, so the pool must not change between offering and choosing. On an existing position
// choice 0, the blank, removes the datum.
HRESULT KVRTPSDRFServicesImpl::SetIdentifier(int iBox, int* ioIndex, int iChoice) {
  if (!IsBox(iBox) || !ioIndex || iChoice < 0)
    return E_INVALIDARG;
  const std::size_t box = BoxAt(iBox);
  const int n = _BoxIdentifiers[box].Size();
  const int i = *ioIndex;
  if (i < 1)
    return E_INVALIDARG;
  if (i <= n && iChoice == 0) {
    if (!IsPosition(iBox, i))
      return E_INVALIDARG;
    _BoxIdentifiers[box].RemovePosition(i);
    _BoxModifiers[box].RemovePosition(i);
    _BoxBoundaryValues[box].RemovePosition(i);
    // After the last entry is removed the index moves back to the new last one, or to 0 when the
    // box is now empty. Removing entry 2 of 3 keeps index 2, which then names the former third.
    if (i == n)
      *ioIndex = n - 1;
    return S_OK;
  }
  KVRListValKVRUnicodeString offered;
  GetAvailableIdentifiers(iBox, i, offered);
  if (iChoice + 1 > offered.Size())
    return E_INVALIDARG;
  const KVRUnicodeString chosen = offered[iChoice + 1];
  // An index past the end appends at n + 1, however far past it is. All three lists grow together,
  // which keeps IsPosition true for the new entry.
  if (i > n) {
    _BoxIdentifiers[box].Append(chosen);
    _BoxModifiers[box].Append(0);
    _BoxBoundaryValues[box].Append(0.0);
    return S_OK;
  }
  if (!IsPosition(iBox, i))
    return E_INVALIDARG;
  // The modifier and boundary value belonged to the former datum, so they are reset along with the
  // identifier.
  _BoxIdentifiers[box][i] = chosen;
  _BoxModifiers[box][i] = 0;
  _BoxBoundaryValues[box][i] = 0.0;
  return S_OK;
}

// Stepping is not limited to the box: back from 1 gives 0 and forward from n gives n + 1.
// SetIdentifier takes n + 1 as a request to append, and GetBoundaryValue accepts 0. Going to the
// first datum of an empty box leaves the index alone.
HRESULT KVRTPSDRFServicesImpl::StepDatumIndex(int iMode, int iBox, int* ioIndex) {
  if (!IsBox(iBox) || !ioIndex)
    return E_INVALIDARG;
  const int n = _BoxIdentifiers[BoxAt(iBox)].Size();
  switch (iMode) {
  case 0:
    if (n != 0)
      *ioIndex = 1;
    break;
  case 1:
    --*ioIndex;
    break;
  case 2:
    ++*ioIndex;
    break;
  default:
    break;
  }
  return S_OK;
}

// Choices are appended, so oTexts should come in empty. A datum without a TTRS succeeds with no
// choices, as does an ISO datum whose class is not 1.
HRESULT KVRTPSDRFServicesImpl::GetAvailableModifiers(const KVRUnicodeString& iIdentifier,
                                                     KVRListValKVRUnicodeString& oTexts) {
  const bool iso = IsISOStandard();
  KVRITTRS_var ttrs = FirstTTRS(PoolAnnotation(iIdentifier).get());
  KVRITTRSAdvanced_var advanced = ttrs;
  if (!advanced)
    return S_OK;
  if (iso) {
    int ttrsClass = 0;
    if (SUCCEEDED(advanced->GetTTRSClass(&ttrsClass)) && ttrsClass == 1) {
      oTexts.Append(KVRUnicodeString(u" "));
      oTexts.Append(KVRUnicodeString(u"(M)"));
      oTexts.Append(KVRUnicodeString(u"(L)"));
    }
    return S_OK;
  }
  int type = 0;
  advanced->GetTypeCode(&type);
  // A feature of size takes a boundary value; so do the TTRS of these type codes.
  const bool brackets =
      ttrs->IsFeatureOfSize() || type == 2 || type == 3 || type == 7 || type == 8 || type == 12;
  // With brackets the zero-based places 0 to 6 equal the modifier codes of the legacy model.
  // Without them the places shift: "(L)" stands at 2 although its code is 3, so a place cannot be
  // stored as a code directly.
  oTexts.Append(KVRUnicodeString(u" "));
  oTexts.Append(KVRUnicodeString(u"(M)"));
  if (brackets)
    oTexts.Append(KVRUnicodeString(u"(M)[]"));
  oTexts.Append(KVRUnicodeString(u"(L)"));
  if (brackets)
    oTexts.Append(KVRUnicodeString(u"(L)[]"));
  oTexts.Append(KVRUnicodeString(u"[BSC]"));
  oTexts.Append(KVRUnicodeString(u"[BASIC]"));
  return S_OK;
}

// A failure still leaves *oPosition at 0 once the pointer is valid. The box needs options and at
// least one datum, and box 2 or 3 also needs a nonzero mask in the box before it.
HRESULT KVRTPSDRFServicesImpl::GetDegreesOfFreedomChoice(int iBox, int* oPosition) {
  if (!oPosition)
    return E_INVALIDARG;
  *oPosition = 0;
  if (!IsBox(iBox) || _BoxDOFOptions[BoxAt(iBox)].Size() == 0)
    return E_FAIL;
  // A later box offers a choice only once the earlier box has chosen.
  if (iBox > 1 && _BoxDOFMask[BoxAt(iBox - 1)] == 0)
    return E_FAIL;
  if (_BoxIdentifiers[BoxAt(iBox)].Size() == 0)
    return E_FAIL;
  *oPosition = GetDegreesOfFreedomIndex(iBox, 0);
  return S_OK;
}

// The pool of identifiers and the degree-of-freedom masks are not touched by the reset.
HRESULT KVRTPSDRFServicesImpl::ResetBoxes() {
  for (std::size_t box = 0; box < 3; ++box) {
    _BoxIdentifiers[box].RemoveAll();
    _BoxModifiers[box].RemoveAll();
    _BoxBoundaryValues[box].RemoveAll();
    _BoxTranslation[box] = 0;
    _BoxFreeState[box] = 0;
  }
  return S_OK;
}

HRESULT KVRTPSDRFServicesImpl::GetDatumFeaturesOfBox(int iBox,
                                                     KVRListValKVRBaseUnknown_var& oObjects) {
  if (!_TPSList || _AvailableIdentifiers.Size() == 0)
    return E_FAIL;
  if (!IsBox(iBox))
    return E_INVALIDARG;
  const KVRListValKVRUnicodeString identifiers = _BoxIdentifiers[BoxAt(iBox)];
  if (identifiers.Size() == 0)
    return E_FAIL;
  // Identifiers without a TTRS are skipped. The result depends on the total size of oObjects, so
  // the list must come in empty for E_FAIL to mean that nothing was found.
  for (int i = 1; i <= identifiers.Size(); ++i)
    if (KVRITTRS_var ttrs = FirstTTRS(PoolAnnotation(identifiers[i]).get()))
      oObjects.Append(KVRBaseUnknown_var(ttrs.get()));
  return oObjects.Size() != 0 ? S_OK : E_FAIL;
}

HRESULT KVRTPSDRFServicesImpl::GetAxisSystemName(KVRUnicodeString& oText) {
  if (!_AxisSystem)
    return E_FAIL;
  // An axis system without an alias still counts as success and leaves oText unchanged.
  if (KVRIAlias_var alias = _AxisSystem)
    oText = alias->GetAlias();
  return S_OK;
}
