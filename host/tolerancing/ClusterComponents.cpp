// Row of the component tables for the cluster services: QDM 46 is the library's cluster
// services component.
#include "tolerancing/KVRComponentTables.h"

#include "om/IID.h"

namespace {

constexpr int kQDMClusterServices = 46;

bool Define() {
  kvrhost::DefineLibraryComponent(KVRComponentFamily::QDM, kQDMClusterServices,
                                  "KVRTPSClusterServices",
                                  kvrom_detail::IIDFromName("KVRIQDMClusterServices"));
  return true;
}

const bool kDefined = Define();

} // namespace
