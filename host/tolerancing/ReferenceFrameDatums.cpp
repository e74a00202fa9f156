// The datums of a reference frame: the datums of its set that its compartment texts name, read
// from the texts as the frame gives them.
#include "tolerancing/ReferenceFrame.h"

#include "system/KVRAllocString.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/DRFHostComponents.h"
#include "tolerancing/DatumAnnotation.h"

#include <algorithm>

namespace kvrhost {

namespace {

DatumAnnotation* DatumOfLabel(AnnotationSet* iSet, const std::string& iLabel) {
  if (!iSet)
    return nullptr;
  for (Annotation* annotation : iSet->Annotations())
    if (auto* datum = dynamic_cast<DatumAnnotation*>(annotation); datum && datum->Label() == iLabel)
      return datum;
  return nullptr;
}

// A new empty list for the caller.
HRESULT NewList(KVRITPSList** oDatums) {
  if (!oDatums)
    return E_INVALIDARG;
  *oDatums = nullptr;
  return KVRCreateKVRITPSList(oDatums);
}

} // namespace

HRESULT ReferenceFrame::AppendDatumsOfBox(std::size_t iBox, KVRITPSList* ioDatums) {
  wchar_t* texts[3] = {nullptr, nullptr, nullptr};
  const HRESULT hr = GetBoxTexts(&texts[0], &texts[1], &texts[2]);
  KVRUnicodeString text;
  if (SUCCEEDED(hr) && texts[iBox])
    text.BuildFromWChar(texts[iBox]);
  for (wchar_t* wide : texts)
    KVRFreeWideString(wide);
  if (FAILED(hr))
    return hr;
  std::vector<std::string> seen;
  for (const std::u16string& label : DatumReferenceAnalyser::Labels(text.GetUnits())) {
    const std::string name = KVRUnicodeString(label).ConvertToUTF8();
    if (std::find(seen.begin(), seen.end(), name) != seen.end())
      continue;
    seen.push_back(name);
    if (DatumAnnotation* datum = DatumOfLabel(Set(), name))
      ioDatums->Append(static_cast<KVRITPS*>(datum));
  }
  return S_OK;
}

HRESULT ReferenceFrame::GetDatums(KVRITPSList** oDatums) {
  const HRESULT made = NewList(oDatums);
  if (FAILED(made) || !*oDatums)
    return FAILED(made) ? made : E_FAIL;
  for (std::size_t box = 0; box < 3; ++box) {
    const HRESULT hr = AppendDatumsOfBox(box, *oDatums);
    if (FAILED(hr)) {
      (*oDatums)->Release();
      *oDatums = nullptr;
      return hr;
    }
  }
  return S_OK;
}

HRESULT ReferenceFrame::GetDatumsOfBox(int iBox, KVRITPSList** oDatums) {
  if (oDatums)
    *oDatums = nullptr;
  if (iBox < 1 || iBox > 3 || !oDatums)
    return E_INVALIDARG;
  const HRESULT made = NewList(oDatums);
  if (FAILED(made) || !*oDatums)
    return FAILED(made) ? made : E_FAIL;
  const HRESULT hr = AppendDatumsOfBox(static_cast<std::size_t>(iBox - 1), *oDatums);
  if (FAILED(hr)) {
    (*oDatums)->Release();
    *oDatums = nullptr;
  }
  return hr;
}

} // namespace kvrhost
