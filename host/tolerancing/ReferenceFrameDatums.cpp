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

// Takes the first datum in the order of the set's annotations whose label equals the text exactly.
// Without a set there is nothing to search and the result is null.
DatumAnnotation* DatumOfLabel(AnnotationSet* iSet, const std::string& iLabel) {
  if (!iSet)
    return nullptr;
  for (Annotation* annotation : iSet->Annotations())
    if (auto* datum = dynamic_cast<DatumAnnotation*>(annotation); datum && datum->Label() == iLabel)
      return datum;
  return nullptr;
}

} // namespace

// Appends the datums named in one compartment, in the order of their labels. iBox counts from 0
// and indexes the array unchecked, so callers must keep it within 0 to 2.
HRESULT ReferenceFrame::DatumsOfBox(std::size_t iBox, std::vector<KVRBaseUnknown_var>& oDatums) {
  wchar_t* texts[3] = {nullptr, nullptr, nullptr};
  const HRESULT hr = GetBoxTexts(&texts[0], &texts[1], &texts[2]);
  KVRUnicodeString text;
  if (SUCCEEDED(hr) && texts[iBox])
    text.BuildFromWChar(texts[iBox]);
  // All three texts were handed out, so all three are freed, also on failure; the wanted one has
  // been copied by now.
  for (wchar_t* wide : texts)
    KVRFreeWideString(wide);
  if (FAILED(hr))
    return hr;
  // The list of seen labels lasts for one call: labels A, B, A in one compartment give A and B
  // once each, but a label used in two compartments gives its datum twice in GetDatums. A label
  // without a datum in the set is skipped.
  std::vector<std::string> seen;
  for (const std::u16string& label : DatumReferenceAnalyser::Labels(text.GetUnits())) {
    const std::string name = KVRUnicodeString(label).ConvertToUTF8();
    if (std::find(seen.begin(), seen.end(), name) != seen.end())
      continue;
    seen.push_back(name);
    if (DatumAnnotation* datum = DatumOfLabel(Set(), name))
      oDatums.emplace_back(static_cast<KVRITPS*>(datum));
  }
  return S_OK;
}

HRESULT ReferenceFrame::GetDatums(KVRITPSList** oDatums) {
  if (!oDatums)
    return E_INVALIDARG;
  *oDatums = nullptr;
  // The boxes are read before the list is made, so a failing box leaves the output null and not
  // half filled.
  std::vector<KVRBaseUnknown_var> datums;
  for (std::size_t box = 0; box < 3; ++box) {
    const HRESULT hr = DatumsOfBox(box, datums);
    if (FAILED(hr))
      return hr;
  }
  KVRITPSList_var list;
  if (FAILED(KVRCreateKVRITPSList(list.OutTyped())) || !list)
    return E_FAIL;
  for (const KVRBaseUnknown_var& datum : datums)
    list->Append(datum.get());
  *oDatums = list.get();
  (*oDatums)->AddRef();
  return S_OK;
}

HRESULT ReferenceFrame::GetBoxDatums(int iBox, KVRListValKVRBaseUnknown_var& oDatums) {
  if (iBox < 1 || iBox > 3)
    return E_INVALIDARG;
  std::vector<KVRBaseUnknown_var> datums;
  const HRESULT hr = DatumsOfBox(static_cast<std::size_t>(iBox - 1), datums);
  // DatumsOfBox fails before it adds anything, so on an error this loop appends nothing.
  for (const KVRBaseUnknown_var& datum : datums)
    oDatums.Append(datum);
  return hr;
}

} // namespace kvrhost
