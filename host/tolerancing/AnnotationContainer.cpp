/*
 * Keeps a document's annotation sets as ordinary container members and answers for the TTRS and
 * RGE that belong with them. The factory methods hold no state: each looks up the TTRS container
 * of its own document at the time of the call and forwards to it. Listing by the name "KVRITTRS"
 * instead walks the live sets and gathers what they report.
 */
#include "tolerancing/AnnotationContainer.h"

#include "feature/Document.h"
#include "om/KVRRegistration.h"
#include "tolerancing/AnnotationSet.h"
#include "ttrs/TTRSContainer.h"

#include <string_view>

namespace kvrhost {

AnnotationContainer::AnnotationContainer() : Container(kName, "KVRTPSContainer") {}

void AnnotationContainer::AddSet(AnnotationSet* iSet) {
  AddMember(iSet);
}

std::vector<AnnotationSet*> AnnotationContainer::Sets() const {
  std::vector<AnnotationSet*> sets;
  // Members of other classes and deleted sets are passed over, so callers need no IsNull check of
  // their own on what they get.
  for (Feature* member : Members())
    if (auto* set = dynamic_cast<AnnotationSet*>(member); set && !set->IsNull())
      sets.push_back(set);
  return sets;
}

AnnotationContainer* AnnotationContainer::Of(const Document* iDocument) {
  return iDocument ? dynamic_cast<AnnotationContainer*>(iDocument->FindContainer(kName)) : nullptr;
}

HRESULT AnnotationContainer::CreateTTRS(const KVRListValKVRBaseUnknown_var& iElements,
                                        KVRITTRS_var& oTTRS, int iMode) {
  TTRSContainer* ttrs = TTRSContainer::Of(GetDocument());
  return ttrs ? ttrs->CreateTTRS(iElements, oTTRS, iMode) : E_FAIL;
}

HRESULT AnnotationContainer::CombineTTRS(KVRITTRS* iFirst, KVRITTRS* iSecond, KVRITTRS_var& oTTRS) {
  TTRSContainer* ttrs = TTRSContainer::Of(GetDocument());
  return ttrs ? ttrs->CombineTTRS(iFirst, iSecond, oTTRS) : E_FAIL;
}

HRESULT AnnotationContainer::AcceptTTRS(KVRITTRS* iTTRS, int iMode) {
  TTRSContainer* ttrs = TTRSContainer::Of(GetDocument());
  return ttrs ? ttrs->AcceptTTRS(iTTRS, iMode) : E_FAIL;
}

HRESULT AnnotationContainer::CreateRGE(const KVRBaseUnknown_var& iSupport, KVRIRGE_var& oRGE,
                                       int iMode) {
  TTRSContainer* ttrs = TTRSContainer::Of(GetDocument());
  return ttrs ? ttrs->CreateRGE(iSupport, oRGE, iMode) : E_FAIL;
}

HRESULT AnnotationContainer::ListMembersHere(const char* iInterfaceName, KVRIUnknownList** oList) {
  if (!iInterfaceName || std::string_view(iInterfaceName) != "KVRITTRS")
    return Container::ListMembersHere(iInterfaceName, oList);
  if (!oList)
    return E_INVALIDARG;
  *oList = nullptr;
  // The list stays in this holder until it is complete, so an early return releases it and leaves
  // the caller's pointer null.
  KVRIUnknownList_var list;
  HRESULT hr = KVRCreateKVRIUnknownList(list.OutTyped());
  if (FAILED(hr))
    return hr;
  for (AnnotationSet* set : Sets()) {
    KVRITTRSList_var ttrs;
    // A set that cannot give its list is skipped, so one failure does not cost the TTRS of the
    // other sets.
    if (FAILED(set->GetTTRSList(ttrs.OutTyped())) || !ttrs)
      continue;
    for (int i = 0; i < ttrs->Size(); ++i)
      list->Append(ttrs->At(i).get());
  }
  *oList = list.Detach();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::AnnotationContainer;
KVR_IMPLEMENT_CLASS(AnnotationContainer, Implementation, "KVRTPSContainer")
