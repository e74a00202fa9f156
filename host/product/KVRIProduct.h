// A product of the product structure: a reference product or an instance of one.
#pragma once

#include "om/KVRHandler.h"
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
};
KVR_DECLARE_HANDLER(KVRIProduct);
