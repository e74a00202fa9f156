/*
 * Holds the measured geometries in the order they were added; Add refuses a fourth, so the count
 * always fits the caller's array of three.
 */
#include "drafting/DimensionConstraint.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

DimensionConstraint::DimensionConstraint() : ModelObject("KVRDimCst") {}

bool DimensionConstraint::Add(KVRBaseUnknown* iGeometry) {
  if (!iGeometry || static_cast<int>(_geometries.size()) >= kMaxGeometries)
    return false;
  _geometries.push_back(MakeBaseUnknownVar(iGeometry));
  return true;
}

HRESULT DimensionConstraint::GetGeometries(KVRBaseUnknown*, int& oCount,
                                           KVRBaseUnknown_var (&oGeometries)[3]) {
  oCount = static_cast<int>(_geometries.size());
  // All three slots are written: with two geometries held, the third becomes null.
  for (int i = 0; i < kMaxGeometries; ++i)
    oGeometries[i] = i < oCount ? _geometries[i] : KVRBaseUnknown_var();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::DimensionConstraint;
KVR_IMPLEMENT_CLASS(DimensionConstraint, Implementation, "KVRDimCst")
