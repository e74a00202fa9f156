// The constraint of a drafting dimension: the connectors (at most three) that link the
// dimension to the geometries it measures, in order.
#pragma once

#include "drafting/KVRIDimCst.h"
#include "feature/ModelObject.h"

#include <vector>

namespace kvrhost {

class KVR_EXPORT DimensionConstraint : public ModelObject, public KVRIDimCst {
  KVR_DECLARE_CLASS(DimensionConstraint, ModelObject, KVRIDimCst)
public:
  static constexpr int kMaxGeometries = 3;
  DimensionConstraint();

  // Appends a geometry (held); false for a null one or past three.
  bool Add(KVRBaseUnknown* iGeometry);

  HRESULT CstReserved1() override { return E_NOTIMPL; }
  HRESULT CstReserved2() override { return E_NOTIMPL; }
  HRESULT CstReserved3() override { return E_NOTIMPL; }
  HRESULT CstReserved4() override { return E_NOTIMPL; }
  HRESULT CstReserved5() override { return E_NOTIMPL; }
  HRESULT CstReserved6() override { return E_NOTIMPL; }
  HRESULT CstReserved7() override { return E_NOTIMPL; }
  HRESULT GetGeometries(KVRBaseUnknown* iContainer, int& oCount,
                        KVRBaseUnknown_var (&oGeometries)[3]) override;

private:
  std::vector<KVRBaseUnknown_var> _geometries;
};

} // namespace kvrhost
