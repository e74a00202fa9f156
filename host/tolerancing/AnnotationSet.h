// An annotation set: its annotations, views and captures (its children, in creation order),
// its TTRS (those of its document's TTRS container that it owns), the name of its drafting
// standard, its "StandardVersion" attribute (the level), its product, its drafting container and
// its TTRS set.
#pragma once

#include "drafting/DraftingContainer.h"
#include "feature/Feature.h"
#include "tolerancing/KVRITPSViewFactory.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRIQDMSetCacheParticipant.h"
#include "tolerancing/KVRITPSSet.h"
#include "tolerancing/KVRITPSSetDisplayMode.h"
#include "ttrs/TTRSSet.h"

#include <map>

namespace kvrhost {

class Annotation;
class Capture;
class ConstructedGeometry;
class DatumAnnotation;
class View;

// The kinds of annotation sets: the set of the current generation, light and result sets, and
// the K1 sets of a part (TOLP) and of an assembly (TOLA).
enum class SetKind { Regular, Light, Result, K1Part, K1Assembly };

class KVR_EXPORT AnnotationSet : public Feature,
                                 public KVRIQDMSet,
                                 public KVRITPSSet,
                                 public KVRITPSSetDisplayMode,
                                 public KVRIQDMSetCacheParticipant,
                                 public KVRITPSViewFactory {
  KVR_DECLARE_CLASS(AnnotationSet, Feature, KVRIQDMSet, KVRITPSSet, KVRITPSSetDisplayMode,
                    KVRIQDMSetCacheParticipant, KVRITPSViewFactory)
public:
  // The late type of each kind ("KVRTPSSet", "KVRTPSLightSet", "KVRTPSResultSet",
  // "KVR_*TOLERANC_TOLP", "KVR_*TOLERANC_TOLA").
  static const char* LateTypeOf(SetKind iKind);
  AnnotationSet(const std::string& iName, const std::string& iStandard);
  ~AnnotationSet() override;

  const std::string& Standard() const { return _standard; }
  void SetStandard(const std::string& iStandard);
  KVRBaseUnknown* Product() const { return _product.Get(); }
  void SetProduct(KVRBaseUnknown* iProduct) { _product = iProduct; }
  // An assembly annotation set stored in a part.
  void SetAssembly(bool iAssembly) { _assembly = iAssembly; }
  TTRSSet* GetTTRSSet() const { return dynamic_cast<TTRSSet*>(_ttrsSet.get()); }
  // Null once the set was made without one.
  DraftingContainer* GetDraftingContainerObject() const;
  void RemoveDraftingContainer() { _draftingContainer = nullptr; }

  // Holds the annotation as a child of the set.
  void Add(Annotation* iAnnotation);
  void Add(View* iView);
  void Add(Capture* iCapture);
  void Add(ConstructedGeometry* iGeometry);
  std::vector<Annotation*> Annotations() const;
  std::vector<View*> Views() const;
  std::vector<Capture*> Captures() const;

  // KVRITPSViewFactory: the new view is named "View.<n>" after the set's view count.
  HRESULT CreateView(KVRBaseUnknown* iViewData, const KVRMathPlane& iPlane, int iKind, int iFirst,
                     int iSecond, int iThird, KVRBaseUnknown* iObject, KVRITPSView** oView) override;
  // The datums whose label or collection text starts with iFirst ("(" for every datum from a
  // collection, whose text may be written in parentheses), and the datums with a projected
  // extension, in creation order; deleted ones included. The datum-reference analyser reads a
  // few short texts through them without walking the set.
  const std::vector<DatumAnnotation*>& DatumsStartingWith(char16_t iFirst) const;
  const std::vector<DatumAnnotation*>& ProjectedDatums() const { return _projectedDatums; }
  // A datum of the set took a projected extension.
  void NoteProjected(DatumAnnotation* iDatum);
  // The set's own order of its geometries (by default their creation order); geometries left
  // out keep their creation order behind those given.
  void SetGeometrySetOrder(const std::vector<ConstructedGeometry*>& iOrder);
  void SetIntFlag(int iFlag) { _intFlag = iFlag; }
  // Makes the set one of that kind: its late type, a light set's or a result set's interface,
  // and the K1 generation of K1 sets. Made once, right after the set.
  void SetKind(kvrhost::SetKind iKind);
  kvrhost::SetKind Kind() const { return _kind; }

  // KVRIQDMSet
  HRESULT GetAnnotations(KVRITPSList** oList) override;
  HRESULT GetAnnotationsAnswering(const IID& iIID, KVRITPSList** oList) override;
  HRESULT GetViews(KVRITPSList** oList) override;
  HRESULT GetCaptures(KVRIUnknownList** oList) override;
  HRESULT GetGeometries(KVRITPSGeometryList** oList) override;
  HRESULT GetGeometriesInSetOrder(KVRITPSGeometryList** oList) override;
  HRESULT GetCGList(KVRIUnknownList** oList) override;
  HRESULT GetTTRSList(KVRITTRSList** oList) override;
  HRESULT Reserved9() override { return E_NOTIMPL; }
  HRESULT GetComponents(KVRIUnknownList** oList) override;
  HRESULT GetIntFlag(int* oFlag) override;
  HRESULT GetStandard(wchar_t** oName) override;
  HRESULT GetDraftingContainer(KVRBaseUnknown** oContainer) override;
  HRESULT IsAssemblySet(KVRBoolean* oAssembly) override;
  HRESULT GetRootObject(KVRBaseUnknown** oRoot) override;
  HRESULT GetGeometricFactory(KVRGeoFactory** oFactory) override;
  HRESULT GetCellToRGELookup(KVRBaseUnknown** oLookup) override;
  HRESULT GetConnectorFactoryOwner(KVRBaseUnknown** oOwner) override {
    return GetDraftingContainer(oOwner);
  }
  HRESULT GetDynamicRGEManager(IUnknown** oManager) override;
  // The set hands out no dynamic RGE manager.
  void NoRGEManager(bool iNone = true) { _noRGEManager = iNone; }

  // KVRITPSSet
  HRESULT HasAnnotations(KVRBoolean* oHas) override;
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT GetConstructedGeometries(KVRITPSList** oList) override;
  HRESULT GetProduct(KVRIProduct** oProduct) override;

  // KVRIQDMSetCacheParticipant: logged as "CacheCleared <set>".
  HRESULT CacheCleared() override;

  // KVRITPSSetDisplayMode: in 3D visualisation mode until set otherwise.
  HRESULT Get3DVisuMode(KVRBoolean* oMode) override;
  HRESULT Set3DVisuMode(KVRBoolean iMode) override;
  HRESULT GetWorkbenchContext(int* oContext) override;
  HRESULT SetWorkbenchContext(int iContext) override;

private:
  bool _assembly = false;
  kvrhost::SetKind _kind = kvrhost::SetKind::Regular;
  // The members not deleted from the model, in creation order.
  static std::vector<Annotation*> Members(const std::vector<Annotation*>& iList);

  void IndexDatum(DatumAnnotation* iDatum);
  std::map<char16_t, std::vector<DatumAnnotation*>> _datumsByFirst;
  std::vector<DatumAnnotation*> _projectedDatums;

  std::string _standard;
  KVRBaseUnknown_WR _product;
  KVRBaseUnknown_var _draftingContainer;
  KVRBaseUnknown_var _ttrsSet;
  // Children of the set, by role; the set holds them as its children. Kept typed so that
  // listing a large set costs no cast per member.
  std::vector<Annotation*> _annotations;
  std::vector<Annotation*> _views;
  std::vector<Annotation*> _captures;
  std::vector<ConstructedGeometry*> _geometries;
  std::vector<ConstructedGeometry*> _geometrySetOrder;
  std::optional<int> _intFlag;
  KVRBoolean _3DMode = 1;
  int _workbenchContext = 0;
  bool _noRGEManager = false;
  IUnknown_var _rgeManager;
};

} // namespace kvrhost
