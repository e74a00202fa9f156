// The root container of a process document: its products, held.
#pragma once

#include "feature/Container.h"
#include "product/KVRIJHVProcessContainer.h"

namespace kvrhost {

class KVR_EXPORT ProcessContainer : public Container, public KVRIJHVProcessContainer {
  KVR_DECLARE_CLASS(ProcessContainer, Container, KVRIJHVProcessContainer)
public:
  ProcessContainer();
  HRESULT AddProduct(KVRBaseUnknown* iRoot) override;
  KVRListValKVRBaseUnknown_var* GetProductList() override;
  HRESULT RemoveProduct(KVRBaseUnknown* iProduct) override;

private:
  std::vector<KVRBaseUnknown_var> _products;
};

} // namespace kvrhost
