// A product of the product structure: a reference product or an instance of one.
#pragma once

#include "om/KVRHandler.h"
#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIProduct : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIProduct, KVRBaseUnknown)
public:
  // position 1: the reference product (a reference product gives itself), with a reference.
  virtual HRESULT GetReferenceProduct(KVRIProduct** oReference) = 0;
  // position 2: the instance of a reference inside this product (used by assembly steps).
  virtual HRESULT Reserved2() = 0;
  // position 3: the part number of a reference, the instance name of an instance.
  virtual HRESULT GetProductName(KVRUnicodeString& oName) = 0;
  // position 4: the reference product as a handler; null when an instance lost its reference.
  virtual KVRHandler<KVRIProduct> GetReferenceProductHandler() = 0;
  // position 5: the product feature that stands for this product under the root product
  // iRoot, with a reference (in this host a product or instance stands for itself).
  virtual HRESULT GetProductFeature(KVRIProduct* iRoot, KVRBaseUnknown** oFeature) = 0;
  // position 6: the instances at every depth below this product (an instance: below its
  // reference), depth first in creation order, that answer the interface named
  // iInterfaceName. A new 1-based list the caller deletes; null when there is none.
  virtual KVRListValKVRBaseUnknown_var* GetAllChildren(const char* iInterfaceName) = 0;
  // position 7: the same for the direct instances only.
  virtual KVRListValKVRBaseUnknown_var* GetChildren(const char* iInterfaceName) = 0;
  // positions 8 and 9: the product-structure state, read and written.
  // (ours) position 8 writes the state (0 until set) into *oState; position 9 sets it
  // (iMode 1 also for the instances below, in the stand-in the same).
  virtual HRESULT GetStructureState(int* oState) = 0;
  virtual HRESULT SetStructureState(int iState, int iMode) = 0;
  // position 10: the first instance of this product's reference at any depth below
  // iFather, depth first in creation order; null when there is none.
  virtual KVRHandler<KVRIProduct> FindInstance(const KVRHandler<KVRIProduct>& iFather) = 0;
};
KVR_DECLARE_HANDLER(KVRIProduct);
