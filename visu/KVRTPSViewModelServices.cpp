/*
 * Finds the planes and supports behind the TTRS of an annotation or view, and uses them to create
 * views, to classify how a TTRS ties a view and to store a view's placement relative to its TTRS.
 * An annotation or view is first reduced to the first TTRS of its list, and the axis, support or
 * plane is read from that one. No method here keeps anything in a field: component services are
 * instantiated inside the call that needs them. Interface calls arrive through the tie at the end,
 * which passes them to the implementation.
 */
#include "visu/KVRTPSViewModelServices.h"

#include "drafting/KVRCntrUtilities.h"
#include "drafting/KVRIDrwConnector.h"
#include "feature/KVRISpecAttrAccess.h"
#include "feature/KVRISpecObject.h"
#include "math/KVRMathTransformation.h"
#include "om/KVRIUnknownList.h"
#include "om/KVRRegistration.h"
#include "product/KVRIConnector.h"
#include "services/KVRIQDMClusterServices.h"
#include "services/KVRITPSTTRSServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSSet.h"
#include "tolerancing/KVRITPSView.h"
#include "tolerancing/KVRITPSViewFactory.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRITTRS.h"
#include "ttrs/KVRITTRSCGSupport.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/KVRITTRSVersionningServices.h"
#include "ttrs/KVRTTRSStructServices.h"
#include "ttrs/KVRTTRSUtility.h"

#include <Eigen/Dense>

namespace {

// The two numbers index different component tables: this one goes to KVRTPSInstantiateComponent,
// the cluster number to KVRQDMInstantiateComponent, so they can't be swapped between the two
// calls.
constexpr int kTPSTTRSServices = 1;
constexpr int kQDMClusterServices = 46;
constexpr const char* kTransformationAttribute = "ViewTransf";

// The class flags that decide how a TTRS ties a view.
constexpr unsigned int kUpdateDue = 0x2;
// Overrides kUpdateDue: flags of 0x802 are classified as they stand, without an update.
constexpr unsigned int kNoUpdate = 0x800;
constexpr unsigned int kAxisSystem = 0x8;
constexpr unsigned int kGeometry = 0x200;
// A mask of five bits, 0x10 to 0x100. It is tested after kAxisSystem and kGeometry, so it decides
// only when neither of those is set.
constexpr unsigned int kPlainKinds = 0x1F0;

// The first TTRS of an annotation (or a view), with a reference; null when it has none.
KVRITTRS_var FirstTTRSOf(IUnknown* iObject, HRESULT* oResult = nullptr) {
  // oResult lets a caller tell a failed query from an empty list: an object without KVRITPS gives
  // E_FAIL, an empty list gives the success code of GetTTRS, and the returned TTRS is null in both
  // cases.
  KVRITPS_var tps = MakeBaseUnknownVar(iObject);
  KVRITTRSList_var list;
  const HRESULT result = tps ? tps->GetTTRS(list.OutTyped()) : E_FAIL;
  if (oResult)
    *oResult = result;
  if (FAILED(result) || !list || list->Size() == 0)
    return KVRITTRS_var();
  return list->At(0);
}

// The first component of the TTRS in the given scan mode, through the TTRS services.
KVRBaseUnknown_var FirstComponent(KVRITTRS* iTTRS, KVRTPSScanComponentsMode iMode) {
  KVRITPSTTRSServices_var services;
  if (FAILED(KVRTPSInstantiateComponent(kTPSTTRSServices, services.Out())) || !services)
    return KVRBaseUnknown_var();
  KVRIUnknownList_var components;
  // A failed scan and an empty list give the same null as missing services, so callers see only
  // that there is no component.
  if (FAILED(services->GetComponentsList(iTTRS, iMode, components.OutTyped(), nullptr)) ||
      !components || components->Size() == 0)
    return KVRBaseUnknown_var();
  return MakeBaseUnknownVar(components->At(0).get());
}

// Puts the first direction, second direction and normal in columns 0, 1 and 2.
// ComputePlaneToPlaneTransformation relies on both planes using this same order.
Eigen::Matrix3d ColumnsOf(const KVRMathPlane& iPlane) {
  Eigen::Matrix3d matrix;
  matrix.col(0) = iPlane.GetFirstDirection().AsEigen();
  matrix.col(1) = iPlane.GetSecondDirection().AsEigen();
  matrix.col(2) = iPlane.GetNormal().AsEigen();
  return matrix;
}

// The plane of the TTRS's axis: through its origin, with its first two directions.
HRESULT AxisPlaneOf(KVRITTRS* iTTRS, KVRMathPlane& oPlane) {
  KVRITTRSCGSupport_var support(iTTRS);
  KVRMathPoint origin;
  KVRMathVector first, second;
  // oPlane is written only once the axis has been read, so a failure leaves the caller's plane as
  // it was.
  if (!support || FAILED(support->GetAxis(origin, first, second)))
    return E_FAIL;
  oPlane = KVRMathPlane(origin, first, second);
  return S_OK;
}

// Whether a view made in that TTRS modeler version knows sketch planes.
bool IsRecentVersion(int iRelease, int iLevel) {
  // The level counts only within releases 5 and 8: (5, 53400) and (8, 85200) pass, (8, 85199) does
  // not, releases 6 and 7 fail at any level, and (9, 0) passes.
  return (iRelease == 5 && iLevel >= 53400) || (iRelease == 8 && iLevel >= 85200) || iRelease > 8;
}

} // namespace

KVRTPSViewModelServices::KVRTPSViewModelServices() = default;

KVRTPSViewModelServices::~KVRTPSViewModelServices() = default;

// Answers S_OK with a null axis system when the TTRS has no support or its support leads to none,
// so callers must test the pointer and not just the result. The reference is detached to the
// caller, who has to release it.
HRESULT KVRTPSViewModelServices::GetTTRSAxisSystem(KVRITTRS* iTTRS,
                                                   KVRIMf3DAxisSystem** oAxisSystem) {
  if (!iTTRS || !oAxisSystem)
    return E_INVALIDARG;
  *oAxisSystem = nullptr;
  KVRBaseUnknown_var first = FirstComponent(iTTRS, KVRTPSScanSupports);
  if (!first)
    return S_OK;
  KVRIMf3DAxisSystem_var axisSystem(first);
  // A support that is not an axis system itself may be a connector to one; the feature it points
  // at is then queried instead, and axisSystem stays null if that is no axis system either.
  if (!axisSystem && KVRIDrwConnector_var(first)) {
    KVRBaseUnknown_var pointed;
    KVRCntrUtilities::GetPointedSpecFeat(first.get(), pointed.OutTyped(), 0, 3);
    axisSystem = pointed;
  }
  *oAxisSystem = axisSystem.Detach();
  return S_OK;
}

HRESULT KVRTPSViewModelServices::GetTTRSSketchPlane(KVRITTRS* iTTRS, KVRMathPlane* oPlane) {
  if (!iTTRS || !oPlane)
    return E_INVALIDARG;
  KVRListValKVRBaseUnknown_var rge;
  if (FAILED(KVRTTRSStructServices::GetComponentsList(
          KVRITTRS_var(iTTRS), KVRTTRSStructServices::ElementaryRGE, rge, nullptr)) ||
      rge.Size() != 1)
    return E_FAIL;
  // The sketch of an RGE is read from its pick path, which RGE do not give yet.
  return E_FAIL;
}

// Tries the sources in a fixed order and stops at the first that succeeds: the pin or hole axis,
// then the axis system of the first support, and the TTRS's own plane last. Changing the order
// changes the plane of a TTRS that has several of them.
HRESULT KVRTPSViewModelServices::GetTTRSLocalPlane(KVRITTRS* iTTRS, KVRMathPlane* oPlane) {
  if (!iTTRS || !oPlane)
    return E_INVALIDARG;
  if (SUCCEEDED(KVRTTRSUtility::GetTTRSLocalAxisForPinHoleTTRS(iTTRS, *oPlane)))
    return S_OK;
  KVRIMf3DAxisSystem_var axisSystem;
  // The result can be ignored because an error and a missing axis system both leave the pointer
  // null, which the test below covers.
  GetTTRSAxisSystem(iTTRS, axisSystem.OutTyped());
  KVRMathAxis axis;
  if (axisSystem && SUCCEEDED(axisSystem->GetMathAxis(axis))) {
    *oPlane = KVRMathPlane(axis.GetOrigin(), axis.GetFirstDirection(), axis.GetSecondDirection());
    return S_OK;
  }
  if (SUCCEEDED(GetTTRSSketchPlane(iTTRS, oPlane)))
    return S_OK;
  // Whatever the TTRS's own representation gives, the answer is 0.
  iTTRS->GetOwnPlane(*oPlane);
  return S_OK;
}

void KVRTPSViewModelServices::ComputePlaneToPlaneTransformation(
    const KVRMathPlane* iFromPlane, const KVRMathPlane* iToPlane,
    KVRMathTransformation* oTransformation) {
  // A null argument returns without a sign to the caller, and oTransformation keeps its former
  // value.
  if (!iFromPlane || !iToPlane || !oTransformation)
    return;
  const Eigen::Matrix3d from = ColumnsOf(*iFromPlane);
  const Eigen::Matrix3d to = ColumnsOf(*iToPlane);
  // Solves linear * from = to, so each direction of the first plane lands on its counterpart in
  // the second. With from columns x, y, z and to columns y, -x, z, linear turns x into y and y
  // into -x. The matrix from must be invertible, which holds when the plane's directions and
  // normal are independent.
  const Eigen::Matrix3d linear = to * from.inverse();
  const Eigen::Vector3d translation =
      from * (iToPlane->GetOrigin().AsEigen() - iFromPlane->GetOrigin().AsEigen());
  *oTransformation = KVRMathTransformation(KVRMath3x3Matrix(linear), KVRMathVector(translation));
}

// Expresses iPlane relative to the axis plane of the view's first TTRS and writes the result into
// the view's attribute. The geometry is worked out in full before the attribute is touched, so a
// missing TTRS or axis leaves the stored values alone.
HRESULT KVRTPSViewModelServices::StoreViewTransformation(KVRITPSView* iView,
                                                         const KVRMathPlane* iPlane) {
  if (!iView || !iPlane)
    return E_FAIL;
  KVRITTRS_var ttrs = FirstTTRSOf(iView);
  if (!ttrs)
    return E_FAIL;
  KVRMathPlane plane = *iPlane;
  KVRBaseUnknown_var first = FirstComponent(ttrs.get(), KVRTPSScanSupports);
  // Only a connector that is not itself an axis system brings a context. The context is applied to
  // the local copy, and if the pointed feature or the context can't be had, the plane is used as
  // given.
  if (first && !KVRIMf3DAxisSystem_var(first) && KVRIDrwConnector_var(first)) {
    KVRBaseUnknown_var pointed;
    KVRMathTransformation context;
    if (SUCCEEDED(KVRCntrUtilities::GetPointedSpecFeat(first.get(), pointed.OutTyped(), 0, 3)) &&
        pointed && SUCCEEDED(KVRCntrUtilities::GiveContext(first.get(), context)))
      plane = context * plane;
  }
  KVRMathPlane axisPlane;
  if (FAILED(AxisPlaneOf(ttrs.get(), axisPlane)))
    return E_FAIL;
  KVRMathTransformation transformation;
  ComputePlaneToPlaneTransformation(&axisPlane, &plane, &transformation);

  KVRISpecAttrAccess_var attributes = MakeBaseUnknownVar(iView);
  if (!attributes)
    return E_FAIL;
  KVRHandler<KVRISpecAttrKey> key;
  key.Attach(attributes->GetAttrKey(kTransformationAttribute));
  // The key must exist on the view and pass the value test before any coefficient is written;
  // otherwise the call fails with the attribute unchanged.
  if (!key || !attributes->TestAttributeValue(key.get()))
    return E_FAIL;
  double coefficients[12];
  transformation.GetCoef(coefficients);
  // Attribute positions start at 1 and the array at 0, so coefficients[0] goes to position 1 and
  // coefficients[11] to position 12. The loop stops at the first failed write: a failure at i = 4
  // leaves positions 1 to 4 holding new values.
  for (int i = 0; i < 12; ++i)
    if (FAILED(attributes->SetDoubleAt(key.get(), i + 1, coefficients[i])))
      return E_FAIL;
  return S_OK;
}

// Sets at most one of the two answers; both stay 0 when no branch recognises the TTRS. On success
// oTTRS receives a reference that the caller must release, and on failure past the argument check
// it is null.
HRESULT KVRTPSViewModelServices::ClassifyViewTTRS(IUnknown* iObject, unsigned char* oIsPlain,
                                                  unsigned char* oIsTied, KVRITTRS** oTTRS) {
  if (!iObject || !oIsPlain || !oIsTied || !oTTRS)
    return E_FAIL;
  *oIsPlain = 0;
  *oIsTied = 0;
  *oTTRS = nullptr;
  HRESULT result = S_OK;
  KVRITTRS_var ttrs = FirstTTRSOf(iObject, &result);
  // The query's own failure code goes back unchanged, while a successful query without a TTRS
  // becomes E_FAIL just below.
  if (FAILED(result))
    return result;
  if (!ttrs)
    return E_FAIL;

  unsigned int flags = 0;
  ttrs->GetClassFlags(&flags);
  if ((flags & kUpdateDue) && !(flags & kNoUpdate)) {
    if (KVRISpecObject_var feature(ttrs); feature)
      feature->Update();
    // The flags are read again because the update may change them, and the branches below must
    // judge the updated TTRS.
    ttrs->GetClassFlags(&flags);
  }
  // The order of the tests matters when several bits are set. Flags of 0x208 are tied through the
  // axis system without looking at any geometry; 0x210 goes to the geometry scan and, if that
  // finds nothing, is neither tied nor plain.
  if (flags == 0) {
    *oIsPlain = 1;
  } else if (flags & kAxisSystem) {
    *oIsTied = 1;
  } else if (flags & kGeometry) {
    KVRListValKVRBaseUnknown_var rge;
    KVRTTRSStructServices::GetComponentsList(ttrs, KVRTTRSStructServices::ElementaryRGE, rge,
                                             nullptr);
    KVRIQDMClusterServices_var cluster;
    KVRQDMInstantiateComponent(kQDMClusterServices, cluster.Out());
    // Without cluster services the kind stays KVRQDMDocCtxNone, which falls to the default case
    // below, so no element can tie the view.
    KVRQDMDocCtxType kind = KVRQDMDocCtxNone;
    if (cluster)
      cluster->InWhichDoc(ttrs.get(), kind);
    // This list is indexed from 1, unlike the lists read with At(0). One tying element is enough,
    // so the walk from the end stops as soon as one is found.
    for (int i = rge.Size(); i >= 1 && !*oIsTied; --i) {
      KVRIRGE_var element = rge[i];
      KVRBaseUnknown_var geometry;
      if (element)
        element->GetSupport(geometry);
      // The kind of document decides what counts as a tie: in a part, having a support is enough;
      // in a product, process or cluster, the support must be a connector that actually yields an
      // element.
      switch (kind) {
      case KVRQDMDocCtxPart:
      case KVRQDMDocCtxPartOther:
      case KVRQDMDocCtxAssemblyPart:
        if (geometry)
          *oIsTied = 1;
        break;
      case KVRQDMDocCtxProduct:
      case KVRQDMDocCtxProcess:
      case KVRQDMDocCtxCluster:
      case KVRQDMDocCtxProcessOther: {
        KVRIConnector_var connector(geometry);
        KVRBaseUnknown_var target;
        if (connector && SUCCEEDED(connector->GiveElement(target.OutTyped())) && target)
          *oIsTied = 1;
        break;
      }
      default:
        break;
      }
    }
  } else if (flags & kPlainKinds) {
    *oIsPlain = 1;
  }
  *oTTRS = ttrs.Detach();
  return result;
}

// Creates the view through the factory of the given set, with a plane derived from the object's
// TTRS according to iKind. It fails before reaching the factory if the set, the factory or the
// TTRS's own plane can't be had.
HRESULT KVRTPSViewModelServices::CreateViewFromPlane(IUnknown* iObject, int iKind,
                                                     KVRBaseUnknown* iViewData, KVRIQDMSet* iSet,
                                                     KVRITPSView** oView) {
  if (!iObject || !iViewData)
    return E_FAIL;
  KVRIQDMSet_var set(iSet);
  // The fallback asks the annotation for its set, so an object without KVRITPS needs a usable
  // iSet.
  if (!set) {
    KVRITPS_var tps = MakeBaseUnknownVar(iObject);
    KVRITPSSet_var owner;
    if (tps)
      tps->GetSet(owner.OutTyped());
    set = owner;
  }
  if (!set)
    return E_FAIL;
  KVRITPSViewFactory_var factory(set);
  if (!factory)
    return E_FAIL;

  // The object's plane: a TTRS's own, or that of an annotation's first TTRS.
  KVRITTRS_var ttrs = MakeBaseUnknownVar(iObject);
  if (!ttrs)
    ttrs = FirstTTRSOf(iObject);
  KVRMathPlane plane;
  if (!ttrs || FAILED(ttrs->GetOwnPlane(plane)))
    return E_FAIL;
  const KVRMathPoint& origin = plane.GetOrigin();
  const KVRMathVector d1 = plane.GetFirstDirection();
  const KVRMathVector d2 = plane.GetSecondDirection();
  const KVRMathVector n = d1 ^ d2;
  KVRMathPlane viewPlane;
  // Kinds 2 to 6 turn the TTRS plane about its origin. With d1 = x, d2 = y and n = z, the cross
  // product of the two directions passed is -x for kind 2, x for 3, y for 4, -y for 5 and -z for
  // 6.
  switch (iKind) {
  case 2:
    viewPlane = KVRMathPlane(origin, n, d2);
    break;
  case 3:
    viewPlane = KVRMathPlane(origin, -1.0 * n, d2);
    break;
  case 4:
    viewPlane = KVRMathPlane(origin, d1, -1.0 * n);
    break;
  case 5:
    viewPlane = KVRMathPlane(origin, d1, n);
    break;
  case 6:
    viewPlane = KVRMathPlane(origin, -1.0 * d1, d2);
    break;
  // Other kinds take only the origin from the TTRS; the directions remain those of a
  // default-constructed plane.
  default:
    viewPlane.SetOrigin(origin);
    break;
  }
  return factory->CreateView(iViewData, viewPlane, iKind, 0, 0, 2,
                             MakeBaseUnknownVar(iObject).get(), oView);
}

// Either argument may be null, but not both. iTTRS takes precedence over the view's first TTRS,
// and finding no TTRS at all is a valid answer of 0 with S_OK.
HRESULT KVRTPSViewModelServices::CanDefineView(KVRITPSView* iView, unsigned char* oResult,
                                               KVRITTRS* iTTRS) {
  if (!iView && !iTTRS)
    return E_FAIL;
  if (!oResult)
    return E_FAIL;
  *oResult = 0;
  bool recent = true;
  if (iView) {
    // With a view, its version has to be proved: if the version services or the query fail, the
    // view counts as not recent. Without a view, recent stays true.
    recent = false;
    KVRITTRSVersionningServices_var versions;
    int release = 0, level = 0;
    if (SUCCEEDED(CreateKVRITTRSVersionningServices(versions.OutTyped())) && versions &&
        SUCCEEDED(versions->GetViewVersion(iView, &release, &level)))
      recent = IsRecentVersion(release, level);
  }
  KVRITTRS_var ttrs(iTTRS);
  if (!ttrs)
    ttrs = FirstTTRSOf(iView);
  if (!ttrs)
    return S_OK;
  KVRIMf3DAxisSystem_var axisSystem;
  GetTTRSAxisSystem(ttrs.get(), axisSystem.OutTyped());
  KVRMathPlane sketch;
  // An axis system is enough whatever the version; recent guards only the sketch plane call, which
  // is skipped once an axis system is found.
  if (axisSystem || (recent && SUCCEEDED(GetTTRSSketchPlane(ttrs.get(), &sketch))))
    *oResult = 1;
  return S_OK;
}

// Passes interface calls to the services object. GetTTRSAxisSystem and GetTTRSSketchPlane have no
// forwarder here.
class TIEKVRITPSViewModelServicesKVRTPSViewModelServices
    : public KVRTie<KVRITPSViewModelServices, KVRTPSViewModelServices> {
public:
  using KVRTie::KVRTie;
  // The entries are keyed by the class name, which is also the late type of the factory's
  // object: asked of that object, the forwarder has no services and fails.
  HRESULT StoreViewTransformation(KVRITPSView* a, const KVRMathPlane* b) override {
    return Impl() ? Impl()->StoreViewTransformation(a, b) : E_FAIL;
  }
  void ComputePlaneToPlaneTransformation(const KVRMathPlane* a, const KVRMathPlane* b,
                                         KVRMathTransformation* c) override {
    // There is no result to carry a failure, so without services c is simply left untouched.
    if (Impl())
      Impl()->ComputePlaneToPlaneTransformation(a, b, c);
  }
  HRESULT ClassifyViewTTRS(IUnknown* a, unsigned char* b, unsigned char* c, KVRITTRS** d) override {
    return Impl() ? Impl()->ClassifyViewTTRS(a, b, c, d) : E_FAIL;
  }
  HRESULT CreateViewFromPlane(IUnknown* a, int b, KVRBaseUnknown* c, KVRIQDMSet* d,
                              KVRITPSView** e) override {
    return Impl() ? Impl()->CreateViewFromPlane(a, b, c, d, e) : E_FAIL;
  }
  HRESULT CanDefineView(KVRITPSView* a, unsigned char* b, KVRITTRS* c) override {
    return Impl() ? Impl()->CanDefineView(a, b, c) : E_FAIL;
  }
  HRESULT GetTTRSLocalPlane(KVRITTRS* a, KVRMathPlane* b) override {
    return Impl() ? Impl()->GetTTRSLocalPlane(a, b) : E_FAIL;
  }
};

KVR_IMPLEMENT_CLASS(KVRTPSViewModelServices, Implementation, "Null")
KVR_TIE_FORWARDER_ENTRY(KVRITPSViewModelServices, KVRTPSViewModelServices,
                        TIEKVRITPSViewModelServicesKVRTPSViewModelServices)
