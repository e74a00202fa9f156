// A connector of a product to an element (held), which may be gone.
#pragma once

#include "feature/ModelObject.h"
#include "product/KVRIConnector.h"

namespace kvrhost {

class KVR_EXPORT ProductConnector : public ModelObject, public KVRIConnector {
  KVR_DECLARE_CLASS(ProductConnector, ModelObject, KVRIConnector)
public:
  explicit ProductConnector(KVRBaseUnknown* iElement);

  HRESULT GiveElement(KVRBaseUnknown** oElement) override;

private:
  KVRBaseUnknown_var _element;
};

} // namespace kvrhost
