#include "feature/PartContainer.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

PartContainer::PartContainer() : Container(kName, "KVRPrtContainer") {}

} // namespace kvrhost

using kvrhost::PartContainer;
KVR_IMPLEMENT_CLASS(PartContainer, Implementation, "KVRPrtContainer")
