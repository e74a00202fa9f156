#include "ttrs/TTRSSet.h"

#include "om/KVRRegistration.h"

#include <tuple>

namespace kvrhost {

TTRSSet::TTRSSet() : ModelObject("KVRTTRSSet") {}

bool TTRSSet::IsOlderThan(int iMajor, int iMinor, int iService) const {
  return std::tie(_version[0], _version[1], _version[2]) < std::tie(iMajor, iMinor, iService);
}

} // namespace kvrhost

using kvrhost::TTRSSet;
KVR_IMPLEMENT_CLASS(TTRSSet, Implementation, "KVRTTRSSet")
