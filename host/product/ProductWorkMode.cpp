// The product extension of products and instances: the work mode, 0 until set.
#include "product/KVRProductExt.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

class KVR_EXPORT ProductWorkMode : public KVRProductExt {
  KVR_DECLARE_CLASS(ProductWorkMode, KVRBaseUnknown, KVRProductExt)
public:
  int GetWorkMode() override { return _mode; }
  int _mode = 0;
};

void SetProductWorkMode(KVRBaseUnknown* iProduct, int iMode) {
  KVRProductExt_var extension(iProduct);
  if (auto* mode = dynamic_cast<ProductWorkMode*>(extension.get()))
    mode->_mode = iMode;
}

} // namespace kvrhost

using kvrhost::ProductWorkMode;
KVR_IMPLEMENT_CLASS(ProductWorkMode, DataExtension, "KVRPrdProduct")
KVR_BOA_ENTRY(KVRProductExt, ProductWorkMode)
