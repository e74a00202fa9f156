#include "product/Product.h"

#include "feature/Document.h"
#include "om/KVRRegistration.h"
#include "product/ProductInstance.h"

namespace kvrhost {

Product::Product(std::string iPartNumber) : Feature("KVRPrdProduct", std::move(iPartNumber)) {}

Product::~Product() = default;

Document* Product::OwnerDocument() const {
  return dynamic_cast<Document*>(_document.Get());
}

void Product::SetOwnerDocument(Document* iDocument) {
  _document = static_cast<KVRBaseUnknown*>(iDocument);
}

ProductInstance* Product::AddInstance(Product* iReference, const std::string& iName) {
  auto* instance = new ProductInstance(iReference, this, iName);
  _instances.emplace_back(static_cast<KVRBaseUnknown*>(instance));
  instance->Release(); // the product holds it
  return instance;
}

std::vector<ProductInstance*> Product::Instances() const {
  std::vector<ProductInstance*> instances;
  for (const KVRBaseUnknown_var& instance : _instances)
    instances.push_back(dynamic_cast<ProductInstance*>(instance.get()));
  return instances;
}

HRESULT Product::GetReferenceProduct(KVRIProduct** oReference) {
  if (!oReference)
    return E_INVALIDARG;
  *oReference = this;
  AddRef();
  return S_OK;
}

HRESULT Product::GetProductName(KVRUnicodeString& oName) {
  oName = Name();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::Product;
KVR_IMPLEMENT_CLASS(Product, Implementation, "KVRPrdProduct")
