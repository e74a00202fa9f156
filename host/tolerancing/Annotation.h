// An annotation of a set: its set is its father; its TTRS are the entries of its "TTRS"
// attribute, and each TTRS knows the annotation among the objects pointing at it. It answers the
// annotation interface, the annotation-type interface with the identifiers of its kind, and those
// identifiers (and the annotation marker) as interfaces without methods, and so the
// dimension-value interface, which every annotation answers.
#pragma once

#include "feature/Feature.h"
#include "tolerancing/AnnotationKinds.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSType.h"

#include <optional>

namespace kvrhost {

class AnnotationSet;

class KVR_EXPORT Annotation : public Feature, public KVRITPS, public KVRITPSType {
  KVR_DECLARE_CLASS(Annotation, Feature, KVRITPS, KVRITPSType)
public:
  // The list attribute of the annotation's TTRS.
  static constexpr const char* kTTRSAttribute = "TTRS";

  // The identifiers come from the kinds row of the late type.
  Annotation(const std::string& iLateType, const std::string& iName);

  AnnotationSet* Set() const;
  // Replaces the type and super-type identifiers; nullopt makes one unknown.
  void SetTypeIds(std::optional<IID> iType, std::optional<IID> iSuperType);
  // Gives a dimension its visualisation: from then on it answers KVRITPSDimVisu.
  Annotation& Visualisation(bool iOn);

  // KVRITPS
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT GetTTRS(KVRITTRSList** oList) override;
  HRESULT GetSet(KVRITPSSet** oSet) override;
  HRESULT SetTTRS(KVRITTRSList* iList) override;

  // KVRITPSType
  const IID* GetTypeIID() override { return _type ? &*_type : nullptr; }
  const IID* GetSuperTypeIID() override { return _superType ? &*_superType : nullptr; }

  void* ResolveInterface(const IID& iIID) override;

private:
  std::optional<IID> _type;
  std::optional<IID> _superType;
  bool _visualisation = false;
};

} // namespace kvrhost
