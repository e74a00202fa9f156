// Components by name: the class factory (KVRICreateInstance) registered on a late type
// makes the component, which is then asked for the interface the caller wants.
#pragma once

#include "om/KVRICreateInstance.h"

#include <functional>
#include <string>

// *oPPV receives the interface with one reference, owned by the caller; null on failure.
KVR_EXPORT HRESULT KVRInstantiateComponent(const char* iName, const IID& iIID, void** oPPV);

namespace kvrom {

// A host-made component: asked for an interface, it gives a new object's interface.
using ComponentFactory = std::function<HRESULT(const IID& iIID, void** oPPV)>;

// Host components reached by name (settings controllers and the like).
KVR_EXPORT void RegisterNamedComponent(const std::string& iName, ComponentFactory iFactory);
KVR_EXPORT void UnregisterNamedComponent(const std::string& iName);

// Per-session replacements: a null factory makes the name missing. ClearNamedOverrides
// returns every name to what the host and the library registered.
KVR_EXPORT void OverrideNamedComponent(const std::string& iName, ComponentFactory iFactory);
KVR_EXPORT void ClearNamedOverrides();

// The override of a name, if any (for plain objects created by late type too).
KVR_EXPORT const ComponentFactory* FindNamedOverride(const std::string& iName);

} // namespace kvrom
