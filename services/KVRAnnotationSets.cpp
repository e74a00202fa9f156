/*
 * Gives the object its fixed name through the base constructor and registers its class as an
 * implementation.
 */
#include "services/KVRAnnotationSets.h"

#include "om/KVRRegistration.h"

KVRAnnotationSets::KVRAnnotationSets() : KVRObject("AnnotationSets") {}

KVRAnnotationSets::~KVRAnnotationSets() = default;

KVRBaseUnknown* KVRAnnotationSets::CreateItself() {
  return nullptr;
}

KVR_IMPLEMENT_CLASS(KVRAnnotationSets, Implementation, "KVRNull")
