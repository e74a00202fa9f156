// The feature container of a part document ("KVRPrtCont"), its root container: it holds the
// part feature and the part's axis systems, which its axis-system factory (an extension of
// host/geometry) makes.
#pragma once

#include "feature/Container.h"

namespace kvrhost {

class KVR_EXPORT PartContainer : public Container {
  KVR_DECLARE_CLASS(PartContainer, Container)
public:
  static constexpr const char* kName = "KVRPrtCont";
  PartContainer();

  // KVRIContainer: the part's RGE, which the document's TTRS container holds, are members of
  // the part too.
  HRESULT ListMembersHere(const char* iInterfaceName, KVRIUnknownList** oList) override;
};

} // namespace kvrhost
