// The rows of the tolerancing interface library's component tables and its components made
// by name. Filled when the host is loaded.
#pragma once

#include "om/KVRTypes.h"

namespace kvrhost {

// Component numbers routed to the library or to the host's other libraries, and the
// identifiers of the interfaces those rows ask for.
inline constexpr int kQDMGeneralServices = 56;
inline constexpr int kTPSGeneralServices = 0;
inline constexpr int kQDMAnnotationModelManager = 23;
inline constexpr int kTPSAnnotationModelManager = 23;
inline constexpr int kTPSTolerancingUIServices = 26;
inline constexpr int kTPSDeletionService = 25;
inline constexpr int kQDMGeneralServicesK1Delegate = 57;
inline constexpr int kQDMGeneralServicesK2Delegate = 58;

KVR_EXPORT void FillTolerancingComponentTables();

} // namespace kvrhost
