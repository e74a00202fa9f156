#include "tolerancing/CGManager.h"

#include "feature/Document.h"
#include "feature/HandOut.h"
#include "fixture/ModelBuilderTTRS.h"
#include "om/KVRRegistration.h"
#include "product/Product.h"
#include "product/ProductInstance.h"

namespace kvrhost {

namespace {

HRESULT Recorded(const KVRBaseUnknown_WR& iRecord, KVRBaseUnknown** oObject) {
  KVRBaseUnknown* object = iRecord.Get();
  return HandOutHeld<KVRBaseUnknown>(object && !object->IsNull() ? object : nullptr, oObject);
}

} // namespace

CGManager::CGManager() : Feature("KVRTPSCGManager", "CGManager") {}

Document* CGManager::DocumentOf(KVRBaseUnknown* iContext) {
  KVRBaseUnknown* object = iContext ? iContext->GetImpl() : nullptr;
  if (auto* document = dynamic_cast<Document*>(object))
    return document;
  if (auto* instance = dynamic_cast<ProductInstance*>(object))
    object = instance->Reference();
  if (auto* product = dynamic_cast<Product*>(object))
    return product->OwnerDocument();
  auto* feature = dynamic_cast<Feature*>(object);
  return feature && !feature->IsNull() ? feature->GetDocument() : nullptr;
}

CGManager* CGManager::OfContext(KVRBaseUnknown* iContext, bool iCreate) {
  Document* document = DocumentOf(iContext);
  if (!document)
    return nullptr;
  TTRSContainer* container =
      iCreate ? TTRSBuilder::Container(document) : TTRSContainer::Of(document);
  if (!container)
    return nullptr;
  for (Feature* member : container->Members())
    if (auto* manager = dynamic_cast<CGManager*>(member); manager && !manager->IsNull())
      return manager;
  if (!iCreate)
    return nullptr;
  KVRBaseUnknown_var holder;
  auto* manager = new CGManager;
  holder.Attach(static_cast<KVRBaseUnknown*>(static_cast<Feature*>(manager)));
  container->AddMember(manager);
  return manager;
}

HRESULT CGManager::GetGeometricalSet(KVRBaseUnknown** oSet) {
  return Recorded(_geometricalSet, oSet);
}
HRESULT CGManager::SetGeometricalSet(KVRBaseUnknown* iSet) {
  _geometricalSet = iSet ? iSet->GetImpl() : nullptr;
  return S_OK;
}
HRESULT CGManager::GetFakePart(KVRBaseUnknown** oPart) { return Recorded(_fakePart, oPart); }
HRESULT CGManager::SetFakePart(KVRBaseUnknown* iPart) {
  _fakePart = iPart ? iPart->GetImpl() : nullptr;
  return S_OK;
}
HRESULT CGManager::GetFakeProduct(KVRBaseUnknown** oProduct) {
  return Recorded(_fakeProduct, oProduct);
}
HRESULT CGManager::SetFakeProduct(KVRBaseUnknown* iProduct) {
  _fakeProduct = iProduct ? iProduct->GetImpl() : nullptr;
  return S_OK;
}
HRESULT CGManager::GetHolder(KVRBaseUnknown** oHolder) { return Recorded(_holder, oHolder); }
HRESULT CGManager::SetHolder(KVRBaseUnknown* iHolder) {
  _holder = iHolder ? iHolder->GetImpl() : nullptr;
  return S_OK;
}

} // namespace kvrhost

using kvrhost::CGManager;
KVR_IMPLEMENT_CLASS(CGManager, Implementation, "KVRTPSCGManager")
