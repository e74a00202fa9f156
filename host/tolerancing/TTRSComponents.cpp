// Rows of the component tables for the TTRS services: TPS 1 is the library's TTRS services
// component, TPS 17 its K2 delegate (a class on a placeholder late type, reached by its class
// name), and TPS 16 the K1 delegate of the host's other library.
#include "om/IID.h"
#include "tolerancing/KVRComponentTables.h"

namespace {

constexpr int kTPSTTRSServices = 1;
constexpr int kTPSTTRSServicesK1Delegate = 16;
constexpr int kTPSTTRSServicesK2Delegate = 17;
constexpr IID kITPSTTRSServices = KVR_IID("{8DED5E75-7D29-0000-0280-020F16000000}");

bool Define() {
  using kvrhost::DefineLibraryComponent;
  DefineLibraryComponent(KVRComponentFamily::TPS, kTPSTTRSServices, "KVRTPSTTRSServicesImpl",
                         kITPSTTRSServices);
  DefineLibraryComponent(KVRComponentFamily::TPS, kTPSTTRSServicesK1Delegate,
                         "KVRTPSTTRSServicesK1Delegate", kITPSTTRSServices);
  DefineLibraryComponent(KVRComponentFamily::TPS, kTPSTTRSServicesK2Delegate,
                         "KVRTPSTTRSServicesK2Impl", kITPSTTRSServices);
  return true;
}

const bool kDefined = Define();

} // namespace
