// The feature container of a part document ("KVRPrtCont"), its root container: it holds the
// part feature and makes the part's axis systems.
#pragma once

#include "feature/Container.h"
#include "feature/KVRIMf3DAxisSystemFactory.h"

namespace kvrhost {

class KVR_EXPORT PartContainer : public Container, public KVRIMf3DAxisSystemFactory {
  KVR_DECLARE_CLASS(PartContainer, Container, KVRIMf3DAxisSystemFactory)
public:
  static constexpr const char* kName = "KVRPrtCont";
  PartContainer();

  // KVRIMf3DAxisSystemFactory: the stand-in has no axis-system feature yet, so both
  // creations answer E_NOTIMPL and a null axis system.
  HRESULT CreateAxisSystem(const KVRMathAxis& iAxis, KVRBaseUnknown_var& oAxisSystem) override;
  HRESULT CreateAxisSystem(const KVRMathPoint* iOrigin, const KVRMathVector* iX,
                           const KVRMathVector* iY, KVRBaseUnknown_var& oAxisSystem) override;
};

} // namespace kvrhost
