// The component collection of a product: adds a new component of a document type under it.
#pragma once

#include "product/KVRIProduct.h"

class KVR_EXPORT ORVEXProducts : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(ORVEXProducts, KVRBaseUnknown)
public:
  // position 1: a new component of the document type iType ("Part": a new part document with
  // its part feature and root product) named iName, as an instance of this product, with a
  // reference. E_FAIL for another type, a null name or out pointer.
  virtual HRESULT AddComponent(const wchar_t* iType, const wchar_t* iName,
                               KVRIProduct** oComponent) = 0;
};
KVR_DECLARE_HANDLER(ORVEXProducts);
