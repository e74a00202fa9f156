// A drafting connector: the feature it points at (held) and the transformation of the context
// the feature is seen in (the identity unless given).
#pragma once

#include "drafting/KVRIDrwConnector.h"
#include "feature/ModelObject.h"
#include "math/KVRMathTransformation.h"

namespace kvrhost {

class KVR_EXPORT DraftingConnector : public ModelObject, public KVRIDrwConnector {
  KVR_DECLARE_CLASS(DraftingConnector, ModelObject, KVRIDrwConnector)
public:
  explicit DraftingConnector(KVRBaseUnknown* iPointed,
                             const KVRMathTransformation& iContext = KVRMathTransformation());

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

private:
  KVRBaseUnknown_var _pointed;
  KVRMathTransformation _context;
};

} // namespace kvrhost
