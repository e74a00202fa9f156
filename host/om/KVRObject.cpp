/*
 * Builds plain objects that point at interned late-type text, empty for a null name.
 */
#include "om/KVRObject.h"

#include "om/KVRRegistration.h"

KVRObject::KVRObject(const char* iLateType, KVRBaseUnknown* iParent)
    : _lateType(&kvrom::InternLateType(iLateType ? iLateType : "")), _parent(iParent) {}

KVRObject::~KVRObject() = default;

KVR_IMPLEMENT_CLASS(KVRObject, Implementation, "KVRObject")
