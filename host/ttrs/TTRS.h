// A TTRS: made on RGE (one RGE per face; several faces make a pattern TTRS) or made of two
// TTRS. Its class and minimum reference elements are computed from the geometry of its
// components each time they are asked for, so a TTRS on moved faces moves with them. It may
// represent another TTRS (a stored link, held weakly since such links can make cycles).
#pragma once

#include "feature/Feature.h"
#include "feature/ModelObjectPool.h"
#include "ttrs/KVRITTRS.h"
#include "ttrs/RGE.h"
#include "ttrs/KVRITTRSCanonicity.h"
#include "ttrs/KVRITTRSCGSupport.h"
#include "ttrs/KVRIPointingObjects.h"
#include "ttrs/TTRSRules.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace kvrhost {

// What few TTRS have: the objects that point at it, and all components of a TTRS on more than
// two RGE. A block of its own, made when needed, so that the links stay small.
struct TTRSRareLinks {
  std::vector<KVRBaseUnknown_WR> pointing;
  std::vector<KVRBaseUnknown_var> manyComponents;
  std::vector<KVRBaseUnknown_WR> related; // AddRelatedTTRS, weak: two TTRS may relate both ways
  // Class flags and own plane given in place of the computed ones, and the flags an update
  // then leaves.
  std::optional<unsigned int> classFlags;
  std::optional<unsigned int> classFlagsAfterUpdate;
  std::optional<KVRMathPlane> ownPlane;
};

// What the structure walks do not read: the links of the TTRS to other objects, the status and
// the user's choice of class.
struct TTRSLinks {
  KVRBaseUnknown_WR _represented;
  KVRBaseUnknown_WR _ownerSet;
  std::unique_ptr<TTRSRareLinks> _rare;
  unsigned int _statusMask = 0;
  KVRTTRSCanonicityRespecType _canonicity = KVRTTRSComputed;
  // The class the user chose, or kNoUserClass.
  static constexpr int kNoUserClass = -1;
  int _userClass = kNoUserClass;
  // The canonical parameters 1 to 7 written by the user (index 0 unused), made on first write.
  std::unique_ptr<std::array<double, 8>> _parameters;
  bool _refusesRespecification = false;
  int _representationStatus = -1;
  int _respecificationState = 0;
  int _modeOperation = 0;
  // How many TTRS of this TTRS's container, not removed, have it as a component: the removal
  // check reads it instead of scanning the container.
  unsigned int _holders = 0;
};

// Read by the walks on each TTRS: the interface pointers of KVRIPointingObjects and KVRITTRS,
// the composition kind with the pointed flag, and two components.
inline constexpr std::size_t kTTRSReadBytes = 5 * sizeof(void*);

// The links come after the Feature part, then the interface that the walks do not call, so that
// KVRIPointingObjects, KVRITTRS, the members that the walks read and the object-modeler part
// share one cache line (see RGE.h).
class KVR_EXPORT __attribute__((aligned(kCacheLine))) TTRS
    : public Feature,
      private TTRSLinks,
      private LinePadding<PaddingAfterFeature(sizeof(TTRSLinks) + 2 * sizeof(void*),
                                              kTTRSReadBytes)>,
      public KVRITTRSCanonicityRespec,
      public KVRITTRSCGSupport,
      public KVRIPointingObjects,
      public KVRITTRS {
  KVR_DECLARE_CLASS(TTRS, Feature, KVRITTRS, KVRITTRSCanonicityRespec, KVRIPointingObjects,
                    KVRITTRSCGSupport)
  KVR_POOLED_OBJECTS
public:
  static constexpr int OnRGE = 0;
  static constexpr int OfTTRS = 1;

  TTRS(const std::string& iName, int iCompositionKind);

  // Holds the component (an RGE for a TTRS on RGE, a TTRS otherwise).
  void AddComponent(Feature* iComponent);
  std::span<const KVRBaseUnknown_var> Components() const;
  std::vector<TTRS*> ComponentTTRS() const;
  std::vector<RGE*> ComponentRGE() const;
  void SetCompositionKind(int iKind) { _kind = iKind; }
  // Also makes this TTRS one of the objects pointing at iRepresented.
  void SetRepresented(TTRS* iRepresented);
  // Records an object that points at the TTRS (held weakly).
  void AddPointingObject(KVRBaseUnknown* iObject);
  TTRS* Represented() const;
  // Whether a TTRS of the same container, not removed, has this TTRS as a component.
  bool IsComponentInItsContainer() const { return _holders > 0 && GetContainer(); }
  // Counts this TTRS's TTRS components of its own container as held; the container calls it
  // once the components are added.
  void HoldComponents();

  // Also gives back the hold on the components.
  void Delete() override;

  // The annotation set whose TTRS set the TTRS belongs to, or null.
  KVRBaseUnknown* OwnerSet() const { return _ownerSet.Get(); }
  // Hints for a walk over many TTRS, given some TTRS ahead of the one it reads, so that the reads
  // of several TTRS overlap: the lines that the set walk reads of this TTRS (its first table
  // pointer, the owner-set link, the components); then, once they are in, the object-modeler
  // parts of its components (only the component slots are read).
  void PrefetchLines() const {
    __builtin_prefetch(this);
    __builtin_prefetch(&_ownerSet);
    __builtin_prefetch(_twoComponents);
  }
  void PrefetchComponents() const {
    for (const KVRBaseUnknown_var& component : _twoComponents)
      if (component)
        __builtin_prefetch(component.get());
  }
  // Then, once those parts are in, the first line of each component (its first table pointer
  // and the model object's members), which a type test or a deletion test reads.
  void PrefetchComponentStarts() const {
    for (const KVRBaseUnknown_var& component : _twoComponents)
      if (component)
        __builtin_prefetch(dynamic_cast<const void*>(component.get()));
  }
  void SetOwnerSet(KVRBaseUnknown* iSet) { _ownerSet = iSet; }

  // The class and reference elements from the geometry; a user-defined class replaces the
  // computed one.
  TTRSElement Element() const;
  KVRMmrTTRSClass Class() const;

  // KVRITTRS
  HRESULT GetInvarianceClass(int* oClass) override;
  int GetReferenceGeometry(KVRTTRSReferenceGeometry** oRecord) override;
  HRESULT Reserved3() override { return E_NOTIMPL; }
  int GetCompositionKind() override { return _kind; }
  HRESULT GetComponents(KVRListValKVRBaseUnknown_var& oComponents) override;
  HRESULT GetClassFlags(unsigned int* oFlags) override;
  HRESULT GetOwnPlane(KVRMathPlane& oPlane) override;
  // Class flags in place of the computed ones; an update then leaves iAfterUpdate when given.
  void SetClassFlags(unsigned int iFlags, std::optional<unsigned int> iAfterUpdate = {});
  void SetOwnPlane(const KVRMathPlane& iPlane) { Rare().ownPlane = iPlane; }
  HRESULT Update() override;
  HRESULT Reserved8() override { return E_NOTIMPL; }
  HRESULT Reserved9() override { return E_NOTIMPL; }
  HRESULT Reserved10() override { return E_NOTIMPL; }
  HRESULT GetRepresentedTTRS(KVRITTRS** oRepresented) override;
  HRESULT Reserved12() override { return E_NOTIMPL; }
  HRESULT GetRepresentationStatus(int* oStatus) override;
  HRESULT Reserved14() override { return E_NOTIMPL; }
  HRESULT Reserved15() override { return E_NOTIMPL; }
  HRESULT Reserved16() override { return E_NOTIMPL; }
  HRESULT Reserved17() override { return E_NOTIMPL; }
  HRESULT Reserved18() override { return E_NOTIMPL; }
  HRESULT Reserved19() override { return E_NOTIMPL; }
  HRESULT GetStatusMask(unsigned int* oMask) override;
  HRESULT Reserved21() override { return E_NOTIMPL; }
  HRESULT SetModeOperation(int iMode) override;
  int IsFeatureOfSize() override;
  HRESULT GetMathematicalRGE(KVRMathRGE** oRGE) override;
  HRESULT GetZKBIdPaths(KVRRawCollPV* oPaths) override;
  HRESULT AddRelatedTTRS(KVRITTRS* iRelated) override;
  // The TTRS given to AddRelatedTTRS and still alive, in order.
  std::vector<KVRBaseUnknown*> RelatedTTRS() const;
  HRESULT FirstIntegerOperation(int iValue) override;
  HRESULT SecondIntegerOperation(int iValue) override;
  int ModeOperation() const { return _modeOperation; }
  // Knobs of the TTRS modeler's answers.
  void SetRepresentationStatus(int iStatus) { _representationStatus = iStatus; }
  void SetRespecificationState(int iState) { _respecificationState = iState; }
  void RefuseRespecification(bool iRefuse) { _refusesRespecification = iRefuse; }
  // The canonical parameter written by the user, or nullopt.
  std::optional<double> CanonicalParameter(int iIndex) const;
  // The modeler's status of the TTRS; tests set the bits that mark it invalid.
  void SetStatusMask(unsigned int iMask) { _statusMask = iMask; }

  // KVRITTRSCanonicityRespec
  HRESULT GetParameter(const char* iName, double oValues[6]) override;
  HRESULT GetCanonicityType(KVRTTRSCanonicityRespecType* oType) override;
  HRESULT SetCanonicityType(KVRTTRSCanonicityRespecType iType, int iCheck = 1) override;
  HRESULT SetTTRSClass(KVRMmrTTRSClass iClass) override;
  HRESULT SetCanonicalParameter(int iIndex, double iValue) override;
  HRESULT CanonicityReserved6() override { return E_NOTIMPL; }
  HRESULT CanonicityReserved7() override { return E_NOTIMPL; }
  HRESULT CanonicityReserved8() override { return E_NOTIMPL; }
  HRESULT CanonicityReserved9() override { return E_NOTIMPL; }
  HRESULT CanonicityReserved10() override { return E_NOTIMPL; }
  HRESULT GetRespecificationState(int* oState) override;
  // The canonicity value of its codes (TTRSBuilder::Codes), 0 by default.
  HRESULT GetCanonicity(int* oValue) override;

  // KVRITTRSCGSupport: answered from the constructed-geometry evaluation of the TTRS.
  HRESULT IsCGTypeSupported(int iType, unsigned char* oSupported) override;
  HRESULT GetCGGeometry(int iType, KVRRawCollPV* iParameters, KVRMathPoint** oPoint,
                        KVRMathLine** oLine, KVRMathPlane** oPlane, KVRRawCollPV* oParameters,
                        unsigned char* oSupported, int iLast) override;
  HRESULT GetAxis(KVRMathPoint& oOrigin, KVRMathVector& oFirst, KVRMathVector& oSecond) override;
  HRESULT GetCGPlacement(int iType, KVRMathPoint& oOrigin, KVRMathVector& oDirection,
                         KVRMathVector& oSecondDirection) override;

  // KVRIPointingObjects
  KVRListValKVRBaseUnknown_var* ListPointingObjects(const IID& iIID) override;

private:
  TTRSRareLinks& Rare();

  // Read by the walks, next to the interface pointers and before the object-modeler part: the
  // composition kind, whether anything ever pointed at the TTRS, and up to two components in
  // place (a TTRS of two TTRS, a TTRS on one or two RGE).
  int _kind;
  bool _pointed = false;
  KVRBaseUnknown_var _twoComponents[2];
};

} // namespace kvrhost
