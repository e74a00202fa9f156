/*
 * Tells whether a datum label belongs to a feature of size that a dimension applies to.
 * GetMatCondDatum reads the label, and SearchDatumSimpleTTRS takes the first TTRS of each
 * annotation bearing it. Dimensions pointing at that TTRS are tried first; failing that, a simple
 * size feature is compared with the dimensions of its set, any other with the TTRS composed of it.
 * AnalyseListOfDimension judges the dimensions on all these paths. _TTRSServices is made on first
 * need and kept, and _AnalysisOutcome tells how the last such trial ended.
 */
#include "drf/KVRTPSExpertDRFAdapter.h"

#include "feature/KVRISpecAttrAccess.h"
#include "om/KVRRegistration.h"
#include "system/KVRAllocString.h"
#include "system/KVRTPSPurify.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSDimVisu.h"
#include "tolerancing/KVRITPSDimensionValue.h"
#include "tolerancing/KVRITPSQuerySet.h"
#include "tolerancing/KVRITPSSet.h"
#include "ttrs/KVRITTRSAdvanced.h"
#include "ttrs/KVRITTRSList.h"

#include <memory>

namespace {

constexpr int kTPSTTRSServices = 1;
// Dimensions, basic dimensions and dimensions of the first form.
constexpr IID kDimensionIID = KVR_IID("{75A60F7E-4006-11D3-A92C-006094B99C4B}");
// Rules a dimension out when the form asked for is not 1; the next identifier is required when it
// is 1.
constexpr IID kBasicDimensionIID = KVR_IID("{75A60F99-4006-11D3-A92C-006094B99C4B}");
constexpr IID kDimensionFirstFormIID = KVR_IID("{DFE54C5C-3FE4-11D5-90AC-0004AC96DF1D}");
// Bits 6 and 7 of the geometry bit set: the simple size features.
constexpr unsigned int kSimpleSizeBits = 0xC0;
// Bits 3, 4, 6 to 12, 18 and 19: the TTRS composed of a TTRS that may be features of size.
constexpr unsigned int kComposedSizeBits = 0xC1FD8;

bool Answers(IUnknown* iObject, const IID& iIID) {
  if (!iObject)
    return false;
  void* found = nullptr;
  if (FAILED(iObject->QueryInterface(iIID, &found)) || !found)
    return false;
  // The pointer is of the asked interface: its reference goes back through the object, which
  // shares its count.
  iObject->Release();
  return true;
}

// The objects pointing at the TTRS that answer the dimension-value interface; null when none.
std::unique_ptr<KVRListValKVRBaseUnknown_var> LinkedAnnotations(KVRITTRS* iTTRS) {
  KVRISpecAttrAccess_var attributes = iTTRS;
  if (!attributes)
    return nullptr;
  return std::unique_ptr<KVRListValKVRBaseUnknown_var>(
      attributes->GetPointingObjects(KVRITPSDimensionValue::ClassIID, 0, 0));
}

// These value lists count from 1, unlike the interface lists in this file, which are read from 0.
bool Contains(const KVRListValKVRBaseUnknown_var& iList, const KVRBaseUnknown_var& iObject) {
  for (int i = 1; i <= iList.Size(); ++i)
    if (KVRComCmp(iList[i], iObject))
      return true;
  return false;
}

// Takes out of both lists, from the last datum component to the first, each component that
// stands in ioCovering; true when no component is left.
bool MatchComponents(KVRListValKVRBaseUnknown_var& ioComponents,
                     KVRListValKVRBaseUnknown_var& ioCovering) {
  // Going backwards keeps the positions of the components still to come valid after a removal.
  // Each covering entry serves once, since it is removed with its match. Components A, B against
  // B, C leave A and C, and the answer is false; what is left in both lists matters to the caller.
  for (int c = ioComponents.Size(); c >= 1; --c) {
    for (int d = 1; d <= ioCovering.Size(); ++d) {
      if (!KVRComCmp(ioComponents[c], ioCovering[d]))
        continue;
      ioCovering.RemovePosition(d);
      ioComponents.RemovePosition(c);
      break;
    }
  }
  return ioComponents.Size() == 0;
}

} // namespace

KVRTPSExpertDRFAdapter::KVRTPSExpertDRFAdapter() {
  // Push and pop hang on the same condition, so that each entry made here is taken back by the
  // destructor.
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPush(this, "KVRTPSExpertDRFAdapter");
}

KVRTPSExpertDRFAdapter::~KVRTPSExpertDRFAdapter() {
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPop(this);
  _TTRSServices = nullptr;
}

HRESULT KVRTPSExpertDRFAdapter::GetMatCondDatum(IUnknown* iDatum, KVRITPSList* iAnnotations,
                                                KVRBoolean* oAnswer) {
  if (!iDatum || !iAnnotations || !oAnswer)
    return E_INVALIDARG;
  KVRITPSDatumSimple_var datum = iDatum;
  // An object that is no simple datum is no error, but *oAnswer then keeps the value the caller
  // gave it, as it does when no label can be read.
  if (!datum)
    return S_OK;
  wchar_t* label = nullptr;
  if (SUCCEEDED(datum->GetLabel(&label)) && label) {
    KVRUnicodeString text;
    text.BuildFromWChar(label);
    // The search's own answer is not passed on: the flag says what it found.
    SearchDatumSimpleTTRS(text, iAnnotations, oAnswer);
  }
  KVRFreeWideString(label);
  return S_OK;
}

HRESULT KVRTPSExpertDRFAdapter::SearchDatumSimpleTTRS(const KVRUnicodeString& iLabel,
                                                      KVRITPSList* iAnnotations,
                                                      KVRBoolean* oAnswer) {
  if (!iAnnotations || !oAnswer)
    return E_INVALIDARG;
  *oAnswer = 0;
  HRESULT answer = E_FAIL;
  const int count = iAnnotations->Size();
  // Several annotations may bear the label: those that fail a test are passed over, and the first
  // one with an accepted dimension ends the search. If none has one, the answer is E_FAIL and the
  // flag 0.
  for (int i = 0; i < count && answer != S_OK; ++i) {
    KVRBaseUnknown_var item;
    if (FAILED(iAnnotations->Item(i, item.OutTyped())) || !item)
      continue;
    KVRITPSDatumSimple_var datum = item;
    KVRITPS_var annotation = item;
    if (!datum || !annotation)
      continue;
    wchar_t* label = nullptr;
    KVRUnicodeString text;
    if (SUCCEEDED(datum->GetLabel(&label)) && label)
      text.BuildFromWChar(label);
    KVRFreeWideString(label);
    // The label is already freed, and only its pointer is tested here. Without that test a datum
    // whose label could not be read would match an empty iLabel.
    if (!label || !(text == iLabel))
      continue;
    KVRITTRSList_var list;
    if (FAILED(annotation->GetTTRS(list.OutTyped())) || !list || list->Size() == 0)
      continue;
    KVRITTRS_var ttrs = list->At(0);
    KVRITTRSAdvanced_var advanced = ttrs;
    if (!ttrs || !advanced)
      continue;
    int geometryCode = 0, featureOfSize = 0;
    unsigned int bits = 0;
    advanced->GetGeometrySubType(&geometryCode);
    advanced->GetGeometryBits(&bits);
    // All three conditions must hold, and one of the two bits is enough: bits 0x40 pass the mask
    // 0xC0, bits 0x20 do not.
    const bool simpleSize =
        ttrs->GetCompositionKind() == 1 && geometryCode == 1 && (bits & kSimpleSizeBits) != 0;
    advanced->GetFeatureOfSize(&featureOfSize);
    // Either sign of size is enough to go on, but simpleSize alone decides below which further
    // analysis is used.
    if (featureOfSize != 1 && !simpleSize)
      continue;
    KVRBoolean found = 0;
    if (std::unique_ptr<KVRListValKVRBaseUnknown_var> linked = LinkedAnnotations(ttrs))
      found = AnalyseListOfDimension(linked.get(), 0);
    if (!found && simpleSize) {
      found = RunFurtherSizeAnalysisInYBNContext(datum, ttrs);
    } else if (!found) {
      if (!_TTRSServices)
        KVRTPSInstantiateComponent(kTPSTTRSServices, _TTRSServices.Out());
      KVRITTRSList_var composed;
      if (_TTRSServices)
        _TTRSServices->GetTTRSComposedOfTTRS(ttrs, composed.OutTyped());
      for (int c = 0, n = composed ? composed->Size() : 0; c < n && !found; ++c) {
        KVRITTRSAdvanced_var candidate = composed->At(c);
        if (!candidate)
          continue;
        int size = 0;
        unsigned int candidateBits = 0;
        candidate->GetFeatureOfSize(&size);
        candidate->GetGeometryBits(&candidateBits);
        // Here a size value other than 0 will do, while the datum's own TTRS needs exactly 1, and
        // a bit of the wider mask is required as well.
        if (size == 0 || (candidateBits & kComposedSizeBits) == 0)
          continue;
        KVRITTRS_var composedTTRS = candidate;
        if (std::unique_ptr<KVRListValKVRBaseUnknown_var> linked = LinkedAnnotations(composedTTRS))
          found = AnalyseListOfDimension(linked.get(), 0);
      }
    }
    if (found) {
      // 2 stands for a dimension found, 1 for none. Annotations dropped by the earlier tests do
      // not touch the value, so it may still come from a previous search.
      _AnalysisOutcome = 2;
      *oAnswer = 1;
      answer = S_OK;
    } else {
      _AnalysisOutcome = 1;
    }
  }
  return answer;
}

// Looks for dimensions that together cover all components of the TTRS, although none of them
// points at it. It gathers the TTRS of the accepted dimensions in the datum's set and strikes them
// off against the components, first directly, then one level down.
KVRBoolean KVRTPSExpertDRFAdapter::RunFurtherSizeAnalysisInYBNContext(KVRITPSDatumSimple* iDatum,
                                                                      KVRITTRS* iTTRS) {
  if (!iDatum || !iTTRS)
    return 0;
  KVRListValKVRBaseUnknown_var components;
  iTTRS->GetComponents(components);
  if (components.Size() == 0)
    return 0;
  KVRITPS_var datum = iDatum;
  KVRITPSSet_var owner;
  if (!datum || FAILED(datum->GetSet(owner.OutTyped())) || !owner)
    return 0;
  KVRITPSQuerySet_var query = owner;
  if (!query)
    return 0;
  KVRTPSQuerySetRecord record;
  record.kindMask = 2;
  record.filterMode = 4;
  record.interfaces.Append(const_cast<IID*>(&KVRITPSDimensionValue::ClassIID));
  KVRIUnknownList_var annotations;
  // Success codes other than S_OK also count as no result.
  if (query->QuerySetContent(&record, annotations.OutTyped()) != S_OK || !annotations)
    return 0;
  KVRListValKVRBaseUnknown_var dimensionTTRS;
  for (int i = 0, count = annotations->Size(); i < count; ++i) {
    KVRBaseUnknown_var annotation = MakeBaseUnknownVar(annotations->At(i).get());
    if (!AnalyseListOfDimension(annotation, 0))
      continue;
    KVRITPS_var dimension = annotation;
    KVRITTRSList_var list;
    if (!dimension || FAILED(dimension->GetTTRS(list.OutTyped())) || !list)
      continue;
    for (int t = 0, n = list->Size(); t < n; ++t) {
      KVRBaseUnknown_var ttrs = MakeBaseUnknownVar(list->At(t).get());
      // Dimensions may share a TTRS; it is kept once.
      if (ttrs && !Contains(dimensionTTRS, ttrs))
        dimensionTTRS.Append(ttrs);
    }
  }
  if (dimensionTTRS.Size() == 0)
    return 0;
  // Both lists are reduced by this call, and the second level works on what remains. With
  // components A, B and dimension TTRS A, T, where T is composed of B and C, A is struck off here,
  // T is opened into B and C below, and B is matched there, which gives 1.
  if (MatchComponents(components, dimensionTTRS))
    return 1;
  // A second level: the components of the dimensions' TTRS of TTRS.
  KVRListValKVRBaseUnknown_var second;
  for (int d = dimensionTTRS.Size(); d >= 1; --d) {
    KVRITTRS_var ttrs = dimensionTTRS[d];
    if (!ttrs || ttrs->GetCompositionKind() == 0)
      continue;
    KVRListValKVRBaseUnknown_var parts;
    ttrs->GetComponents(parts);
    // Parts that are no TTRS are left out, and a part common to several TTRS is taken once.
    for (int p = 1; p <= parts.Size(); ++p)
      if (KVRITTRS_var part = parts[p]; part && !Contains(second, parts[p]))
        second.Append(parts[p]);
  }
  if (second.Size() == 0)
    return 0;
  return MatchComponents(components, second) ? 1 : 0;
}

KVRBoolean KVRTPSExpertDRFAdapter::AnalyseListOfDimension(KVRListValKVRBaseUnknown_var* iObjects,
                                                          KVRBoolean iForm) {
  if (!iObjects || iObjects->Size() == 0)
    return 0;
  KVRBoolean answer = 0;
  // One accepted object is enough, and the rest are not looked at.
  for (int i = 1; i <= iObjects->Size() && !answer; ++i)
    answer = AnalyseListOfDimension((*iObjects)[i], iForm);
  return answer;
}

KVRBoolean KVRTPSExpertDRFAdapter::AnalyseListOfDimension(const KVRBaseUnknown_var& iObject,
                                                          KVRBoolean iForm) {
  // An object that also answers KVRITPSDimVisu is refused whatever the form. After that, form 1
  // asks for the first-form interface, and any other value accepts every dimension that is not
  // basic.
  if (!iObject || !Answers(iObject.get(), kDimensionIID) ||
      Answers(iObject.get(), KVRITPSDimVisu::ClassIID))
    return 0;
  if (iForm == 1)
    return Answers(iObject.get(), kDimensionFirstFormIID) ? 1 : 0;
  return Answers(iObject.get(), kBasicDimensionIID) ? 0 : 1;
}

KVR_IMPLEMENT_CLASS(KVRTPSExpertDRFAdapter, Implementation, "KVRTPSExpertDRFAdapter")
