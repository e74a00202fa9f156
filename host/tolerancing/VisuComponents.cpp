// Rows of the component tables for the visualisation services: QDM 64 is the library's camera
// services component, a class on a placeholder late type reached by its class name. The
// browsing settings controller is a host component made by name. Products are also of the
// late type "ASMPRODUCT", under which assembly extensions register.
#include "om/IID.h"
#include "om/KVRDictionary.h"
#include "om/KVRInstantiateComponent.h"
#include "tolerancing/KVRComponentTables.h"

namespace {

constexpr int kQDMCameraServices = 64;
constexpr IID kIQDM3DCameraServices = KVR_IID("{0B9B1E62-7C3E-4C55-9D1A-64C0A3D3E640}");

bool Define() {
  kvrhost::DefineLibraryComponent(KVRComponentFamily::QDM, kQDMCameraServices,
                                  "KVRQDM3DCameraServicesImpl", kIQDM3DCameraServices);
  KVRSetLateTypeParent("KVRPrdProduct", "ASMPRODUCT");
  return true;
}

const bool kDefined = Define();

} // namespace
