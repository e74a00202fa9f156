/*
 * Appends the RGE of the document's TTRS container to the members that a part container lists for
 * KVRIRGE; for another interface the inherited list stands.
 */
#include "feature/PartContainer.h"

#include "om/KVRRegistration.h"
#include "ttrs/TTRSContainer.h"

#include <cstring>

namespace kvrhost {

PartContainer::PartContainer() : Container(kName, "KVRPrtContainer") {}

HRESULT PartContainer::ListMembersHere(const char* iInterfaceName, KVRIUnknownList** oList) {
  const HRESULT hr = Container::ListMembersHere(iInterfaceName, oList);
  TTRSContainer* ttrs = TTRSContainer::Of(GetDocument());
  if (FAILED(hr) || !*oList || !ttrs || std::strcmp(iInterfaceName, "KVRIRGE") != 0)
    return hr;
  // From here on, a failure of the TTRS container is not reported: the caller still gets the
  // inherited list and its result.
  KVRIUnknownList_var rge;
  if (FAILED(ttrs->ListMembersHere(iInterfaceName, rge.OutTyped())) || !rge)
    return hr;
  for (int i = 0; i < rge->Size(); ++i)
    (*oList)->Add((*oList)->Size(), rge->At(i).get());
  return hr;
}

} // namespace kvrhost

using kvrhost::PartContainer;
KVR_IMPLEMENT_CLASS(PartContainer, Implementation, "KVRPrtContainer")
