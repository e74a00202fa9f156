// Services of the product structure.
#pragma once

#include "feature/KVRDocument.h"
#include "feature/KVRISpecObject.h"
#include "product/KVRIProduct.h"

#include <vector>

// The instances of a walk over a product structure, in order. The caller deletes it.
class KVR_EXPORT KVRPrdInstanceIterator {
public:
  explicit KVRPrdInstanceIterator(std::vector<KVRISpecObject_var> iInstances);
  KVRPrdInstanceIterator(const KVRPrdInstanceIterator&) = delete;
  KVRPrdInstanceIterator& operator=(const KVRPrdInstanceIterator&) = delete;

  // The next instance as a feature; null after the last.
  KVRISpecObject_var Next();

private:
  std::vector<KVRISpecObject_var> _instances;
  std::size_t _next = 0;
};

class KVR_EXPORT KVRPrdServices {
public:
  // The instances at every depth below the product (or the instance's reference) that
  // iFeature is, depth first in creation order, in a new iterator the caller deletes.
  // E_FAIL and a null iterator when iFeature is no product.
  static HRESULT GetAllInstances(KVRISpecObject* iFeature, KVRPrdInstanceIterator*& oIterator);
};

// The root product of a document; null for a document without one.
KVR_EXPORT KVRIProduct_var PrdGiveDocRootProduct(KVRDocument* iDocument);
// True for the product of a part (the root product of a part document), or an instance of one.
KVR_EXPORT bool KVRPrdIsAProductFromKVRPart(KVRBaseUnknown* iProduct);
