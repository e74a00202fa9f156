#include "tolerancing/Annotation.h"

#include "om/KVRRegistration.h"
#include "tolerancing/AnnotationSet.h"

namespace kvrhost {

Annotation::Annotation(const std::string& iLateType, const std::string& iName)
    : Feature(iLateType, iName) {
  if (const AnnotationKind* kind = FindAnnotationKind(iLateType)) {
    _type = kind->type;
    _superType = kind->superType;
  }
}

AnnotationSet* Annotation::Set() const {
  return dynamic_cast<AnnotationSet*>(Father());
}

void Annotation::SetTypeIds(std::optional<IID> iType, std::optional<IID> iSuperType) {
  _type = iType;
  _superType = iSuperType;
}

HRESULT Annotation::GetSet(KVRITPSSet** oSet) {
  if (!oSet)
    return E_INVALIDARG;
  *oSet = Set();
  if (!*oSet)
    return E_FAIL;
  (*oSet)->AddRef();
  return S_OK;
}

// The type identifiers are answered as markers only when nothing else of the object answers
// them, so that an identifier that is also a real interface (a frame's, a note object
// attribute's) keeps its methods.
void* Annotation::ResolveInterface(const IID& iIID) {
  if (void* found = Feature::ResolveInterface(iIID))
    return found;
  if (IsNull() || IsWithheld(iIID))
    return nullptr;
  const bool isTypeMarker = (_type && iIID == *_type) || (_superType && iIID == *_superType) ||
                            iIID == kAnnotationMarkerIID;
  if (!isTypeMarker)
    return nullptr;
  AddMarker(iIID);
  return Feature::ResolveInterface(iIID);
}

} // namespace kvrhost

using kvrhost::Annotation;
KVR_IMPLEMENT_CLASS(Annotation, Implementation, "KVRTPSAnnotation")
