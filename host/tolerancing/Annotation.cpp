#include "tolerancing/Annotation.h"

#include "om/KVRRegistration.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/KVRITPSDimVisu.h"
#include "tolerancing/KVRITPSDimensionValue.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/TTRS.h"

namespace kvrhost {

Annotation::Annotation(const std::string& iLateType, const std::string& iName)
    : Feature(iLateType, iName) {
  Attributes().Declare(kTTRSAttribute, AttributeType::FeatureList);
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

Annotation& Annotation::Visualisation(bool iOn) {
  _visualisation = iOn;
  return *this;
}

HRESULT Annotation::GetTTRS(KVRITTRSList** oList) {
  if (!oList)
    return E_FAIL;
  *oList = nullptr;
  Attribute* attribute = Attributes().Find(kTTRSAttribute);
  if (!attribute)
    return E_FAIL;
  KVRITTRSList_var list;
  if (FAILED(KVRCreateKVRITTRSList(list.OutTyped())) || !list)
    return E_FAIL;
  if (const auto* entries = std::get_if<std::vector<KVRBaseUnknown_var>>(&attribute->value))
    for (const KVRBaseUnknown_var& entry : *entries)
      if (KVRITTRS_var ttrs = entry; ttrs)
        list->Append(ttrs.get());
  *oList = list.get();
  (*oList)->AddRef();
  return S_OK;
}

HRESULT Annotation::SetTTRS(KVRITTRSList* iList) {
  if (!iList)
    return E_FAIL;
  if (!Attributes().Find(kTTRSAttribute))
    return S_OK;
  std::vector<KVRBaseUnknown_var> entries;
  for (int i = 0, count = iList->Size(); i < count; ++i) {
    KVRITTRS_var ttrs = iList->At(i);
    if (!ttrs)
      continue;
    entries.emplace_back(ttrs.get());
    // The TTRS lists the annotation among the objects pointing at it.
    if (auto* modelTTRS = dynamic_cast<TTRS*>(ttrs.get()))
      modelTTRS->AddPointingObject(static_cast<Feature*>(this));
  }
  Attributes().Set(kTTRSAttribute, AttributeType::FeatureList, std::move(entries));
  return S_OK;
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
  const bool isMarker = (_type && iIID == *_type) || (_superType && iIID == *_superType) ||
                        iIID == kAnnotationMarkerIID || iIID == KVRITPSDimensionValue::ClassIID ||
                        (_visualisation && iIID == KVRITPSDimVisu::ClassIID);
  if (!isMarker || IsNull() || IsWithheld(iIID))
    return nullptr;
  AddMarker(iIID);
  return Feature::ResolveInterface(iIID);
}

} // namespace kvrhost

using kvrhost::Annotation;
KVR_IMPLEMENT_CLASS(Annotation, Implementation, "KVRTPSAnnotation")
