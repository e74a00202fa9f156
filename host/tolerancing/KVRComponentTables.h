// The numbered component factories of the tolerancing interface library. Each number
// maps to a library late type and the interface to ask of it, or to a factory of the
// host; a session may replace or remove a number for its own length.
#pragma once

#include "om/KVRInstantiateComponent.h"

enum class KVRComponentFamily { TPS, QDM };

// *oComponent receives the row's interface with one reference for the caller; null and a
// failure when the number is unknown, removed, or its component cannot be made.
KVR_EXPORT HRESULT KVRTPSInstantiateComponent(int iNumber, void** oComponent);
KVR_EXPORT HRESULT KVRQDMInstantiateComponent(int iNumber, void** oComponent);

namespace kvrhost {

// A row routed to the library: KVRInstantiateComponent(iLateType, iIID).
KVR_EXPORT void DefineLibraryComponent(KVRComponentFamily iFamily, int iNumber,
                                       const char* iLateType, const IID& iIID);
// A row answered by the host.
KVR_EXPORT void DefineHostComponent(KVRComponentFamily iFamily, int iNumber,
                                    kvrom::ComponentFactory iFactory);

// Session overrides; a null factory removes the number.
KVR_EXPORT void OverrideComponent(KVRComponentFamily iFamily, int iNumber,
                                  kvrom::ComponentFactory iFactory);
KVR_EXPORT void RemoveComponent(KVRComponentFamily iFamily, int iNumber);
KVR_EXPORT void ClearComponentOverrides();

} // namespace kvrhost
