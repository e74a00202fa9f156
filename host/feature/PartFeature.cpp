/*
 * Builds the part feature on the type name KVRPrtPart and hands out the root product of its
 * document.
 */
#include "feature/PartFeature.h"

#include "feature/Document.h"
#include "feature/HandOut.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

PartFeature::PartFeature(std::string iName) : Feature("KVRPrtPart", std::move(iName)) {}

HRESULT PartFeature::GetProduct(KVRBaseUnknown** oProduct) {
  if (!oProduct)
    return E_INVALIDARG;
  // Without a document, null goes to HandOutHeld, whose result is returned.
  Document* document = GetDocument();
  return HandOutHeld(document ? document->RootProduct() : nullptr, oProduct);
}

} // namespace kvrhost

using kvrhost::PartFeature;
KVR_IMPLEMENT_CLASS(PartFeature, Implementation, "KVRPrtPart")
