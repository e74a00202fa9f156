#include "om/KVRObject.h"

#include "om/KVRRegistration.h"

KVRObject::KVRObject(const char* iLateType, KVRBaseUnknown* iParent)
    : _lateType(iLateType ? iLateType : ""), _parent(iParent) {}

KVRObject::~KVRObject() = default;

KVR_IMPLEMENT_CLASS(KVRObject, Implementation, "KVRObject")
