// A drafting connector: the feature it points at (held) and the transformation of the context
// the feature is seen in (the identity unless given). A connector made by a container's
// factory also records the product it was made in (weak), which its product query gives.
#pragma once

#include "drafting/KVRIDrwConnector.h"
#include "feature/Feature.h"
#include "math/KVRMathTransformation.h"
#include "om/KVRBaseUnknown_WR.h"
#include "product/KVRIConnector.h"

namespace kvrhost {

class KVR_EXPORT DraftingConnector : public Feature, public KVRIDrwConnector, public KVRIConnector {
  KVR_DECLARE_CLASS(DraftingConnector, Feature, KVRIDrwConnector, KVRIConnector)
public:
  explicit DraftingConnector(KVRBaseUnknown* iPointed,
                             const KVRMathTransformation& iContext = KVRMathTransformation());
  // A connector made in a product (the product feature, or null).
  DraftingConnector(KVRBaseUnknown* iPointed, KVRBaseUnknown* iProduct);

  const KVRMathTransformation& Context() const { return _context; }
  // The connector type: 6 on a technological result, 1 on another feature.
  int Type() const;

  HRESULT GetPointedObject(KVRBaseUnknown** oObject) override;
  HRESULT ConnectorReserved2() override { return E_NOTIMPL; }
  HRESULT ConnectorReserved3() override { return E_NOTIMPL; }
  HRESULT ConnectorReserved4() override { return E_NOTIMPL; }
  HRESULT ConnectorReserved5() override { return E_NOTIMPL; }
  HRESULT ConnectorReserved6() override { return E_NOTIMPL; }
  HRESULT ConnectorReserved7() override { return E_NOTIMPL; }
  HRESULT ConnectorReserved8() override { return E_NOTIMPL; }
  HRESULT GetObject(KVRBaseUnknown** oObject) override { return GetPointedObject(oObject); }

  // KVRIConnector: the pointed feature, and the product the connector was made in.
  HRESULT GiveElement(KVRBaseUnknown** oElement) override { return GetPointedObject(oElement); }
  HRESULT GiveProduct(KVRBaseUnknown** oProduct) override;

private:
  KVRBaseUnknown_var _pointed;
  KVRMathTransformation _context;
  KVRBaseUnknown_WR _product;
};

} // namespace kvrhost
