// An annotation of a set: its set is its father; its TTRS are the entries of its "TTRS"
// attribute, and each TTRS knows the annotation among the objects pointing at it. It answers the
// annotation interface, the annotation-type interface with the identifiers of its kind, and those
// identifiers (and the annotation marker) as interfaces without methods, and so the
// dimension-value interface, which every annotation answers.
#pragma once

#include "feature/Feature.h"
#include "feature/ModelObjectPool.h"
#include "tolerancing/AnnotationKinds.h"
#include "tolerancing/KVRIQDMComplementaryFeature.h"
#include "tolerancing/KVRIQDMPrincipalFeature.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSDraftingLink.h"
#include "tolerancing/KVRITPSParameterList.h"
#include "tolerancing/KVRITPSType.h"

#include <optional>

namespace kvrhost {

class AnnotationSet;

// An annotation starts on a cache line: a query reads the first members of its model part
// (table pointer, deletion and query changes), the capture walk the drafting link's table
// pointer with the view behind it, and a reference the object-modeler part at the end; each of
// the three then lies on one line rather than across two. Annotations (views included) come
// from the model object pool, side by side in the order they are made, as the walks over a set
// or a view read them.
class KVR_EXPORT __attribute__((aligned(64))) Annotation : public Feature,
                                                           public KVRITPS,
                                                           public KVRITPSType,
                                                           public KVRIQDMComplementaryFeature,
                                                           public KVRIQDMPrincipalFeature,
                                                           public KVRITPSParameterList,
                                                           public KVRITPSDraftingLink {
  KVR_DECLARE_CLASS(Annotation, Feature, KVRITPS, KVRITPSType, KVRIQDMComplementaryFeature,
                    KVRIQDMPrincipalFeature, KVRITPSParameterList, KVRITPSDraftingLink)
  KVR_POOLED_OBJECTS
public:
  // The list attribute of the annotation's TTRS.
  static constexpr const char* kTTRSAttribute = "TTRS";

  // The identifiers come from the kinds row of the late type.
  Annotation(const std::string& iLateType, const std::string& iName);

  AnnotationSet* Set() const;
  // Replaces the type and super-type identifiers; nullopt makes one unknown.
  void SetTypeIds(std::optional<IID> iType, std::optional<IID> iSuperType);
  // Gives the annotation a visualisation by a drafting object: a note then answers
  // KVRITPSTextVisu, any other annotation KVRITPSDimVisu (dimensions without one answer
  // neither). Without iOn nothing changes.
  Annotation& Visualisation(bool iOn = true);
  // A broken look for tests whose own extensions answer KVRIQDMBrokenAnnotation from it.
  Annotation& Broken(bool iBroken = true);
  bool IsBroken() const { return _broken; }
  // Makes iComplement a complementary feature of this one (it answers yes to the
  // complementary-feature query; this one lists it as a principal feature).
  void AddComplementaryFeature(Annotation* iComplement);
  // A complementary feature that answers no to that query.
  void SetComplementaryRole(bool iComplementary) { _complementary = iComplementary; }
  // The annotation answers the parameter-list interface (dimensions), listing iParameter.
  void EnableParameterList() { _parameterList = true; }
  void AddListedParameter(KVRBaseUnknown* iParameter);
  // The view that shows the annotation (not held); the annotation then answers the drafting
  // link.
  void SetShowingView(KVRBaseUnknown* iView) { _showingView = iView; }

  // KVRITPS
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT GetTTRS(KVRITTRSList** oList) override;
  HRESULT GetSet(KVRITPSSet** oSet) override;
  HRESULT SetTTRS(KVRITTRSList* iList) override;

  // KVRITPSType
  const IID* GetTypeIID() override { return _type ? &*_type : nullptr; }
  const IID* GetSuperTypeIID() override { return _superType ? &*_superType : nullptr; }

  // KVRIQDMComplementaryFeature, answered once a role is given.
  HRESULT IsComplementary(KVRBoolean* oComplementary) override;
  // KVRIQDMPrincipalFeature, answered once the annotation has complementary features.
  HRESULT GetComplementaryFeatures(KVRListValKVRBaseUnknown_var& ioFeatures) override;
  // KVRITPSParameterList, answered once enabled; fails under the fault point ParameterList.
  HRESULT GetParameters(KVRRawCollPV** oParameters, KVRBaseUnknown** oOwner) override;

  // KVRITPSDraftingLink, answered while a view shows the annotation.
  HRESULT DraftingLinkReserved1() override { return E_NOTIMPL; }
  HRESULT DraftingLinkReserved2() override { return E_NOTIMPL; }
  HRESULT DraftingLinkReserved3() override { return E_NOTIMPL; }
  HRESULT DraftingLinkReserved4() override { return E_NOTIMPL; }
  HRESULT GetView(KVRITPSView** oView) override;

  void* ResolveInterface(const IID& iIID) override;

private:
  // First, beside the interface pointers: the capture walk asks each annotation for its drafting
  // link and then calls GetView through it, which reads this and the link's table pointer, one
  // cache line for both.
  KVRBaseUnknown_WR _showingView;
  std::optional<IID> _type;
  std::optional<IID> _superType;
  bool _broken = false;
  bool _parameterList = false;
  std::optional<bool> _complementary;
  std::vector<KVRBaseUnknown_WR> _complements;
  std::vector<KVRBaseUnknown_var> _listedParameters;
};

} // namespace kvrhost
