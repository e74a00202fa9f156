/*
 * Turns the IUnknown it is given into a KVRBaseUnknown_var, held as long as the instance lives.
 */
#include "frame/KVRNavigInstance.h"

#include "om/KVRRegistration.h"

KVRNavigInstance::KVRNavigInstance(IUnknown* iReference)
    : _reference(MakeBaseUnknownVar(iReference)) {}

KVRNavigInstance::~KVRNavigInstance() = default;

KVR_IMPLEMENT_CLASS(KVRNavigInstance, Implementation, "KVRNavigInstance")
