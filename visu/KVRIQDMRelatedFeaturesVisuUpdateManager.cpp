#include "visu/KVRIQDMRelatedFeaturesVisuUpdateManager.h"

#include "om/KVRMetaClass.h"
#include "om/KVRRegistration.h"

namespace {

// The interface's metaclass, under its own name, and its name for the dictionary's listings.
struct InterfaceRegistrar {
  InterfaceRegistrar()
      : meta("KVRIQDMRelatedFeaturesVisuUpdateManager", KVRMetaClassKind::Implementation,
             KVRBaseUnknown::MetaObject(), "KVRIQDMRelatedFeaturesVisuUpdateManager",
             KVR_FRAMEWORK_NAME, sizeof(KVRIQDMRelatedFeaturesVisuUpdateManager), nullptr),
        registrar(&meta) {
    KVRRegisterInterfaceName(KVRIQDMRelatedFeaturesVisuUpdateManager::ClassIID,
                             KVRIQDMRelatedFeaturesVisuUpdateManager::InterfaceName);
  }
  KVRMetaClass meta;
  kvrom::ClassRegistrar registrar;
};

InterfaceRegistrar gRegistrar;

} // namespace
