// A connector of a product to an element (held), which may be gone; a connector made for a
// product records the instance the element was reached through and the product (both weak).
#pragma once

#include "feature/Feature.h"
#include "product/KVRIConnector.h"

namespace kvrhost {

class Product;

class KVR_EXPORT ProductConnector : public Feature, public KVRIConnector {
  KVR_DECLARE_CLASS(ProductConnector, Feature, KVRIConnector)
public:
  explicit ProductConnector(KVRBaseUnknown* iElement, KVRBaseUnknown* iInstance = nullptr,
                            Product* iProduct = nullptr, const std::string& iName = "Connector");

  KVRBaseUnknown* Element() const { return _element.get(); }
  KVRBaseUnknown* Instance() const { return _instance.Get(); }

  HRESULT GiveElement(KVRBaseUnknown** oElement) override;
  HRESULT GiveProduct(KVRBaseUnknown** oProduct) override;
  // The element the connector was made on, even when it is gone.
  HRESULT GetReferencedObject(KVRBaseUnknown** oObject) override;

private:
  KVRBaseUnknown_var _element;
  KVRBaseUnknown_WR _instance;
  KVRBaseUnknown_WR _product;
};

} // namespace kvrhost
