/*
 * Finds or creates the one manager recorded for a document and stores four object references on
 * it. A lookup resolves the given context to its document, tries the shared map, and creates a
 * manager in the document's TTRS container only on request. The setters and getters then work on
 * that manager's own records.
 */
#include "tolerancing/CGManager.h"

#include "feature/Document.h"
#include "feature/HandOut.h"
#include "fixture/ModelBuilderTTRS.h"
#include "om/KVRRegistration.h"
#include "product/Product.h"
#include "product/ProductInstance.h"

#include <unordered_map>

namespace kvrhost {

namespace {

// The manager of each document, beside the TTRS container's members: finding it must not read
// the container's RGE and TTRS.
std::unordered_map<Document*, KVRBaseUnknown_WR>& Managers() {
  static std::unordered_map<Document*, KVRBaseUnknown_WR> managers;
  return managers;
}

// An object that is gone or reports itself null is handed out as null, so a stale record never
// reaches the caller as an object.
HRESULT Recorded(const KVRBaseUnknown_WR& iRecord, KVRBaseUnknown** oObject) {
  KVRBaseUnknown* object = iRecord.Get();
  return HandOutHeld<KVRBaseUnknown>(object && !object->IsNull() ? object : nullptr, oObject);
}

} // namespace

CGManager::CGManager() : Feature("KVRTPSCGManager", "CGManager") {}

// An instance is first replaced by its reference product, which then answers through the product
// branch. Null or unrelated contexts fall through to null.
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
  if (auto known = Managers().find(document); known != Managers().end()) {
    auto* manager = dynamic_cast<CGManager*>(known->second.Get());
    // The map is keyed by address, which a later document could reuse, so the manager must also
    // confirm that it belongs to this document. An entry that fails is dropped, even when nothing
    // is to be created.
    if (manager && !manager->IsNull() && manager->GetDocument() == document)
      return manager;
    Managers().erase(known);
  }
  if (!iCreate)
    return nullptr;
  TTRSContainer* container = TTRSBuilder::Container(document);
  if (!container)
    return nullptr;
  KVRBaseUnknown_var holder;
  auto* manager = new CGManager;
  // The cast through Feature selects that base's KVRBaseUnknown, the same pointer that is recorded
  // in the map below.
  holder.Attach(static_cast<KVRBaseUnknown*>(static_cast<Feature*>(manager)));
  container->AddMember(manager);
  Managers()[document] = static_cast<KVRBaseUnknown*>(static_cast<Feature*>(manager));
  return manager;
}

HRESULT CGManager::GetGeometricalSet(KVRBaseUnknown** oSet) {
  return Recorded(_geometricalSet, oSet);
}
HRESULT CGManager::SetGeometricalSet(KVRBaseUnknown* iSet) {
  // The implementation is recorded, not the interface pointer passed in; null clears the record.
  // The other setters do the same.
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
