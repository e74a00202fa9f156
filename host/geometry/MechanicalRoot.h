// The part feature's body-feature factory and current-feature management (extensions of the
// part feature): geometrical sets made under the part, and the current feature it records.
#pragma once

#include "geometry/KVRIMechanicalRootFactory.h"
#include "geometry/KVRIPrtManagement.h"
#include "om/KVRBaseUnknown_WR.h"

namespace kvrhost {

class KVR_EXPORT MechanicalRoot : public KVRIMechanicalRootFactory, public KVRIPrtManagement {
  KVR_DECLARE_CLASS(MechanicalRoot, KVRBaseUnknown, KVRIMechanicalRootFactory,
                    KVRIPrtManagement)
public:
  HRESULT CreateGeometricalSet(const KVRUnicodeString& iName, KVRISpecObject* iFather,
                               KVRISpecObject** oSet, int iPosition) override;
  HRESULT SetCurrentFeature(KVRISpecObject* iFeature) override;

  // The current feature that the part of iPart recorded, or null.
  static KVRBaseUnknown* CurrentFeatureOf(KVRBaseUnknown* iPart);

private:
  KVRBaseUnknown_WR _current;
};

} // namespace kvrhost
