// The navigation extensions of the sample's annotations, views and sets, as the host's other
// libraries derive them from the library's exported bases: each answers KVRINavigateObject by
// calling its base.
#pragma once

#include "tree/KVRNavigateBase.h"
#include "tree/KVRNavigateBaseSet.h"

namespace kvrpeer {

class KVR_EXPORT KVRENavigateObjectTPS : public KVRNavigateBase {
  KVR_DECLARE_CLASS(KVRENavigateObjectTPS, KVRNavigateBase)
};

class KVR_EXPORT KVRENavigateObjectSet : public KVRNavigateBaseSet {
  KVR_DECLARE_CLASS(KVRENavigateObjectSet, KVRNavigateBaseSet)
};

} // namespace kvrpeer
