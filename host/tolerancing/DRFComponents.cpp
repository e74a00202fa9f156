// Rows of the component tables for the datum-reference-frame services of the library:
// component 68 makes a new DRF services object. The K2 TTRS services (TPS 17) and
// component 66 have no row yet and answer as missing.
#include "om/IID.h"
#include "tolerancing/KVRComponentTables.h"

namespace {

constexpr int kQDMDRFServices = 68;
constexpr IID kIQDMDRFServices = KVR_IID("{DDC202AB-832E-478F-A178-AEBB22B0688D}");

const bool kDefined = (kvrhost::DefineLibraryComponent(KVRComponentFamily::QDM, kQDMDRFServices,
                                                       "KVRTPSDRFServicesImpl", kIQDMDRFServices),
                       true);

} // namespace
