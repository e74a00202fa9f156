#include "tolerancing/DRFHostComponents.h"

#include "feature/Document.h"
#include "feature/KVRILinkableObject.h"
#include "fixture/CallLog.h"
#include "fixture/FaultPlan.h"
#include "om/KVRRegistration.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/DatumAnnotation.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/TTRSContainer.h"
#include "vis/KVRNotification.h"
#include "vis/KVRPathElement.h"
#include "vis/KVRSO.h"

#include <algorithm>
#include <string>

namespace kvrhost {

namespace {

bool IsLabelCharacter(char16_t iCharacter) {
  return (iCharacter >= u'A' && iCharacter <= u'Z') || (iCharacter >= u'a' && iCharacter <= u'z') ||
         (iCharacter >= u'0' && iCharacter <= u'9');
}

TTRS* FirstTTRS(Annotation* iDatum) {
  KVRITTRSList_var list;
  if (!iDatum || FAILED(iDatum->GetTTRS(list.OutTyped())) || !list || list->Size() == 0)
    return nullptr;
  return dynamic_cast<TTRS*>(list->At(0).get());
}

DatumAnnotation* DatumOfLabel(AnnotationSet* iSet, const std::u16string& iLabel) {
  const std::string label = KVRUnicodeString(iLabel).ConvertToUTF8();
  for (Annotation* annotation : iSet->Annotations())
    if (auto* datum = dynamic_cast<DatumAnnotation*>(annotation); datum && datum->Label() == label)
      return datum;
  return nullptr;
}

// The TTRS that combines the TTRS in order, two by two; the one TTRS itself; null for none.
TTRS* Combined(TTRSContainer& iContainer, const std::vector<TTRS*>& iTTRS) {
  TTRS* result = nullptr;
  for (TTRS* ttrs : iTTRS)
    result = result ? iContainer.Combine(result, ttrs) : ttrs;
  return result;
}

} // namespace

std::vector<std::u16string> DatumReferenceAnalyser::Labels(const std::u16string& iText) {
  std::vector<std::u16string> labels;
  int depth = 0;
  std::u16string current;
  auto flush = [&] {
    if (!current.empty())
      labels.push_back(current);
    current.clear();
  };
  for (char16_t c : iText) {
    if (c == u'(' || c == u'[') {
      flush();
      ++depth;
    } else if (c == u')' || c == u']') {
      depth = std::max(0, depth - 1);
    } else if (depth == 0 && IsLabelCharacter(c)) {
      current += c;
    } else {
      flush();
    }
  }
  flush();
  return labels;
}

HRESULT DatumReferenceAnalyser::SetAnnotation(IUnknown* iAnnotation) {
  _annotation = MakeBaseUnknownVar(iAnnotation);
  return S_OK;
}

HRESULT DatumReferenceAnalyser::ComputeFrameTTRS(const char16_t* iText1, const char16_t* iText2,
                                                 const char16_t* iText3, IUnknown** oObject,
                                                 KVRTPSDatumReferenceRecord** oRecord,
                                                 IUnknown** oFrame,
                                                 KVRListValKVRBaseUnknown_var& ioCompartments) {
  if (!oObject || !oRecord || !oFrame)
    return E_INVALIDARG;
  *oObject = nullptr;
  *oRecord = nullptr;
  *oFrame = nullptr;
  if (FaultPlan::IsFailing(FaultPoint::AnalyserTexts))
    return E_FAIL;
  auto* annotation = dynamic_cast<Annotation*>(_annotation ? _annotation->GetImpl() : nullptr);
  AnnotationSet* set = annotation ? annotation->Set() : nullptr;
  TTRSContainer* container = set ? TTRSContainer::Of(set->GetDocument()) : nullptr;
  if (!container)
    return E_FAIL;
  std::vector<TTRS*> compartments;
  for (const char16_t* text : {iText1, iText2, iText3}) {
    std::vector<TTRS*> datums;
    for (const std::u16string& label : Labels(text ? std::u16string(text) : std::u16string()))
      if (TTRS* ttrs = FirstTTRS(DatumOfLabel(set, label));
          ttrs && std::find(datums.begin(), datums.end(), ttrs) == datums.end())
        datums.push_back(ttrs);
    if (TTRS* compartment = Combined(*container, datums)) {
      compartments.push_back(compartment);
      ioCompartments.Append(KVRBaseUnknown_var(static_cast<KVRITTRS*>(compartment)));
    }
  }
  *oObject = static_cast<KVRITPSDatumReferenceAnalyser*>(this);
  (*oObject)->AddRef();
  *oRecord = new KVRTPSDatumReferenceRecord;
  if (TTRS* frame = Combined(*container, compartments)) {
    *oFrame = static_cast<KVRITTRS*>(frame);
    (*oFrame)->AddRef();
  }
  return S_OK;
}

HRESULT TTRSFromSelection::GetTTRSFromSelection(KVRSO* iSelection, KVRITTRS** oTTRS, int iKind,
                                                KVRBaseUnknown* iRoot, int iFirst, int iSecond,
                                                int iThird) {
  if (!oTTRS)
    return E_INVALIDARG;
  *oTTRS = nullptr;
  CallLog::Record("GetTTRSFromSelection " + std::to_string(iSelection ? iSelection->GetSize() : 0) +
                  " " + std::to_string(iKind) + " " + DescribeObject(iRoot) + " " +
                  std::to_string(iFirst) + " " + std::to_string(iSecond) + " " +
                  std::to_string(iThird));
  if (!iSelection)
    return E_FAIL;
  std::vector<RGE*> rges;
  TTRSContainer* container = nullptr;
  for (int i = 0; i < iSelection->GetSize(); ++i) {
    auto* path = dynamic_cast<KVRPathElement*>((*iSelection)[i]);
    if (!path)
      continue;
    path->InitToLeafElement();
    KVRBaseUnknown* leaf = path->NextFatherElement();
    auto* model = dynamic_cast<ModelObject*>(leaf ? leaf->GetImpl() : nullptr);
    auto* linkable = dynamic_cast<KVRILinkableObject*>(model);
    auto* document = linkable ? dynamic_cast<Document*>(linkable->GetLinkDocument()) : nullptr;
    TTRSContainer* own = TTRSContainer::Of(document);
    if (!own || (container && own != container))
      continue;
    container = own;
    KVRFace_var face(leaf);
    RGE* rge = face ? own->RGEOf(face.get()) : own->RGEOfSupport(leaf);
    if (rge)
      rges.push_back(rge);
  }
  if (!container || rges.empty())
    return E_FAIL;
  TTRS* ttrs = rges.size() == 1 ? container->TTRSOn(rges.front()) : container->NewTTRS(rges);
  if (!ttrs)
    return E_FAIL;
  *oTTRS = ttrs;
  ttrs->AddRef();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::DatumReferenceAnalyser;
using kvrhost::TTRSFromSelection;
KVR_IMPLEMENT_CLASS(DatumReferenceAnalyser, Implementation, "KVRTPSDatumReferenceAnalyser")
KVR_IMPLEMENT_CLASS(TTRSFromSelection, Implementation, "KVRQDMTTRSFromSelection")
