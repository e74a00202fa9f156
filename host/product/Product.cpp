#include "product/Product.h"

#include "feature/Cluster.h"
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
  KVRBaseUnknown_var holder;
  holder.Attach(static_cast<KVRBaseUnknown*>(instance));
  _instances.push_back(holder); // the product holds it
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

ClusterPlug* Product::ClusterPlugObject() const {
  return dynamic_cast<ClusterPlug*>(_clusterPlug.Get());
}

void Product::SetClusterPlug(ClusterPlug* iPlug) {
  _clusterPlug = static_cast<KVRBaseUnknown*>(iPlug);
}

KVRDocument* Product::GetLinkDocument() {
  if (KVRDocument* document = Feature::GetLinkDocument())
    return document;
  return OwnerDocument();
}

void Product::AddExtension(Feature* iExtension) {
  if (iExtension)
    _extensions.emplace_back(static_cast<KVRBaseUnknown*>(iExtension));
}

HRESULT Product::QueryExtension(const char* iName, KVRBaseUnknown** oExtension) {
  if (!oExtension)
    return E_INVALIDARG;
  *oExtension = nullptr;
  if (!iName)
    return E_FAIL;
  for (const KVRBaseUnknown_var& extension : _extensions) {
    auto* feature = dynamic_cast<Feature*>(extension.get());
    if (feature && feature->Name() == KVRUnicodeString(iName)) {
      *oExtension = extension.get();
      (*oExtension)->AddRef();
      return S_OK;
    }
  }
  return E_FAIL;
}

} // namespace kvrhost

using kvrhost::Product;
KVR_IMPLEMENT_CLASS(Product, Implementation, "KVRPrdProduct")
