// The axis-system factory of a part's root container (an extension of "KVRPrtContainer"): both
// creations make an AxisSystem in the container. They pass the fault point AxisSystemFactory
// (which may raise or fail) and are logged as "CreateAxisSystem O X Y Z".
#pragma once

#include "geometry/KVRIMf3DAxisSystemFactory.h"

namespace kvrhost {

class KVR_EXPORT AxisSystemFactory : public KVRIMf3DAxisSystemFactory {
  KVR_DECLARE_CLASS(AxisSystemFactory, KVRBaseUnknown, KVRIMf3DAxisSystemFactory)
public:
  HRESULT CreateAxisSystem(const KVRMathAxis& iAxis, KVRIMf3DAxisSystem_var& oAxisSystem) override;
  HRESULT CreateAxisSystem(const KVRMathPoint* iOrigin, const KVRMathVector* iX,
                           const KVRMathVector* iY, KVRIMf3DAxisSystem_var& oAxisSystem) override;
};

} // namespace kvrhost
