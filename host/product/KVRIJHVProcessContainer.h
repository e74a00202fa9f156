// The root container of a process document: the products of the process.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"

class KVR_EXPORT KVRIJHVProcessContainer : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIJHVProcessContainer, KVRBaseUnknown)
public:
  // position 1: adds a root product (a product of another document) to the process.
  virtual HRESULT AddProduct(KVRBaseUnknown* iRoot) = 0;
  // position 2: a new list, deleted by the caller, of the process's products in order.
  virtual KVRListValKVRBaseUnknown_var* GetProductList() = 0;
  // position 3: takes a product out of the process; E_FAIL when it holds none such.
  virtual HRESULT RemoveProduct(KVRBaseUnknown* iProduct) = 0;
};
KVR_DECLARE_HANDLER(KVRIJHVProcessContainer);
