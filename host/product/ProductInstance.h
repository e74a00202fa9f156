// An instance of a reference product inside a father product.
#pragma once

#include "feature/Feature.h"
#include "product/KVRIProduct.h"

namespace kvrhost {

class Product;

class KVR_EXPORT ProductInstance : public Feature, public KVRIProduct {
  KVR_DECLARE_CLASS(ProductInstance, Feature, KVRIProduct)
public:
  ProductInstance(Product* iReference, Product* iFather, const std::string& iName);

  Product* Reference() const;
  Product* FatherProduct() const;

  HRESULT GetReferenceProduct(KVRIProduct** oReference) override;
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT GetProductName(KVRUnicodeString& oName) override;

private:
  KVRBaseUnknown_WR _reference;
  KVRBaseUnknown_WR _fatherProduct;
};

} // namespace kvrhost
