// A reference product: the root product of a part or product document, with its instances
// of other reference products in order.
#pragma once

#include "feature/Feature.h"
#include "product/KVRIProduct.h"

namespace kvrhost {

class ProductInstance;

class KVR_EXPORT Product : public Feature, public KVRIProduct {
  KVR_DECLARE_CLASS(Product, Feature, KVRIProduct)
public:
  explicit Product(std::string iPartNumber);
  ~Product() override;

  // The document whose root product this is.
  Document* OwnerDocument() const;
  void SetOwnerDocument(Document* iDocument);
  // A new instance of iReference under this product.
  ProductInstance* AddInstance(Product* iReference, const std::string& iName);
  std::vector<ProductInstance*> Instances() const;

  HRESULT GetReferenceProduct(KVRIProduct** oReference) override;
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT GetProductName(KVRUnicodeString& oName) override;

private:
  KVRBaseUnknown_WR _document;
  std::vector<KVRBaseUnknown_var> _instances;
};

} // namespace kvrhost
