// Who makes the dynamic RGE managers of annotation sets: the library that owns sets registers
// a provider when it is loaded. The manager's interface belongs to that library, so the host
// holds a manager as a plain component.
#pragma once

#include "om/KVRHandler.h"

#include <functional>

namespace kvrhost {

class AnnotationSet;

// Makes the manager of a set, with one reference for the caller.
using RGEManagerProvider = std::function<HRESULT(AnnotationSet* iSet, IUnknown** oManager)>;

// An empty provider takes the registered one away.
KVR_EXPORT void SetRGEManagerProvider(RGEManagerProvider iProvider);
// The registered provider, or null.
KVR_EXPORT const RGEManagerProvider* GetRGEManagerProvider();

} // namespace kvrhost
