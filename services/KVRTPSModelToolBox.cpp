/*
 * Offers stateless helpers that reach the annotation model through interface handlers and either
 * answer a question or push data onto another object. The coplanarity check of a TTRS extracts its
 * plane and leaves the comparison to the plane test. Both visual property transfers prepare their
 * records and hand them to one writer, which finds the geometry of the restricted area and sends
 * the notifications. Format names are classed by an exact table lookup. A missing object or
 * interface usually ends a call early with a failure code or 0.
 */
#include "services/KVRTPSModelToolBox.h"

#include "common/KVRAssertionReport.h"
#include "common/KVRHandlerHelpers.h"
#include "drafting/KVRIDrwEltInView.h"
#include "feature/KVRIVXNURLLink.h"
#include "geometry/KVRIMf3DBehavior.h"
#include "math/KVRMathConstants.h"
#include "tolerancing/KVRIQDMDrawable.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRIRGEGeomServices.h"
#include "ttrs/KVRITTRSCanonicity.h"
#include "ttrs/KVRTTRSReferenceGeometry.h"
#include "ttrs/KVRTTRSServices.h"
#include "ttrs/KVRTTRSStructServices.h"
#include "geometry/KVRLine.h"
#include "vis/KVRIModelEvents.h"
#include "vis/KVRIPathAccess.h"
#include "vis/KVRITPS3DGeoVisu.h"
#include "vis/KVRNotification.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <unordered_set>

namespace {

// In radians, tested around both 0 and pi, so planes with opposite normals still count as
// parallel.
constexpr double kAngleTolerance = 1e-4;
// Limits the distance from each plane to the midpoint of the two origins, so parallel planes may
// lie up to twice this value apart.
constexpr double kDistanceTolerance = 0.001;
// Beyond this magnitude the subtraction loop of ModifyInputAngle would run for ever in
// practice; the angle is first reduced by fmod.
constexpr double kLargeAngle = KVR2PI * 1048576.0;

struct FormatClass {
  std::u16string_view name;
  int type;
};

// The tolerance format names of the drafting standards, compared exactly (blanks included).
constexpr FormatClass kFormatClasses[] = {
    {u"TOL_NUM2        ", 2}, {u"ANS_NUM2        ", 2}, {u"DIN_NUM2        ", 2},
    {u"SGL_NUM2        ", 2}, {u"INC_NUM2        ", 2}, {u"TOL_0.7         ", 2},
    {u"TOL_1.0         ", 2}, {u"ISONUM         ", 2},  {u"TOL_RES1        ", 3},
    {u"TOL_RES2        ", 4}, {u"TOL_ALP1        ", 5}, {u"ISOALPH1        ", 5},
    {u"CPL_FLA1        ", 5}, {u"CPL_50A1        ", 5}, {u"CPL_75A1        ", 5},
    {u"ISOCOMB         ", 5}, {u"TOL_ALP2        ", 6}, {u"TOL_ALP3        ", 7},
    {u"ISOALPH2        ", 7}, {u"CPL_FLA3        ", 7}, {u"CPL_50A3        ", 7},
    {u"CPL_75A3        ", 7}, {u"MTL_A1N2        ", 0}, {u"                ", 8},
};

// An empty name gives 0, and so does the listed MTL_A1N2 entry; a name absent from the table gives
// 1. Padding matters: TOL_NUM2 with the table's trailing blanks gives 2, while the bare eight
// characters give 1.
int ClassOfFormat(const KVRUnicodeString& iName) {
  if (iName.GetLengthInChar() == 0)
    return 0;
  const std::u16string_view name = iName.GetUnits();
  for (const FormatClass& format : kFormatClasses)
    if (format.name == name)
      return format.type;
  return 1;
}

// The RGE of the area's TTRS; an assertion report when there are none.
HRESULT RGEOfArea(const KVRIQDMRestrictedArea_var& iArea, KVRListValKVRBaseUnknown_var& oRGE,
                  bool& oNoTTRS) {
  // An area without a TTRS is no error: the flag is set and S_OK returned, so the caller must test
  // the flag as well as the result. A TTRS without any RGE gives E_UNEXPECTED instead.
  oNoTTRS = false;
  KVRITTRS_var ttrs;
  if (FAILED(iArea->GetTTRS(ttrs.OutTyped())) || !ttrs) {
    oNoTTRS = true;
    return S_OK;
  }
  KVRTTRSStructServices::GetComponentsList(ttrs, 3, oRGE);
  if (oRGE.Size() == 0) {
    KVR_ASSERT_FALSE();
    return E_UNEXPECTED;
  }
  return S_OK;
}

// Writes the records to the geometry of each RGE of the area's TTRS.
HRESULT WriteRecords(const KVRIQDMRestrictedArea_var& iArea, KVRIRGEGeomServices* iServices,
                     const KVRVisPropertiesValues* iValues, KVRVisPropertyType iType,
                     int iFirstGeometryType, int iLastGeometryType) {
  // iValues must hold one record for each geometry type of the range, starting at index 0. For
  // types 1 to 4, type 3 takes iValues[2]; for a range of the single type 3, it takes iValues[0].
  KVRListValKVRBaseUnknown_var rgeList;
  bool noTTRS = false;
  if (HRESULT hr = RGEOfArea(iArea, rgeList, noTTRS); FAILED(hr) || noTTRS)
    return hr;
  for (int i = 1; i <= rgeList.Size(); ++i) {
    KVRIRGE_var rge = rgeList[i];
    if (!rge)
      continue;
    KVRBaseUnknown_var geometry, events;
    iServices->GetGeometry(rge.get(), geometry.OutTyped());
    iServices->GetModelEventsObject(rge.get(), events.OutTyped());
    KVRIVisProperties_var properties = geometry.get();
    KVRIModelEvents_var dispatcher = events.get();
    // Both handlers are required before anything is written, so no geometry is changed without a
    // notification. An RGE lacking either is passed over and does not make the call fail.
    if (!properties || !dispatcher)
      continue;
    for (int type = iFirstGeometryType; type <= iLastGeometryType; ++type)
      properties->SetPropertiesAtt(iValues[type - iFirstGeometryType], iType, type);
    // Sent once for each RGE, after the records of all types are set, so receivers do not react to
    // a half-written state.
    KVRModify notification(dispatcher->GetImpl(), KVRBaseUnknown::ClassIID, 1);
    dispatcher->Dispatch(notification);
  }
  return S_OK;
}

} // namespace

HRESULT KVRTPSModelToolBox::TestCoplanarPlanes(const KVRMathPlane& iFirst,
                                               const KVRMathPlane& iSecond,
                                               unsigned char* oCoplanar) {
  if (!oCoplanar)
    return E_FAIL;
  *oCoplanar = 0;
  // Planes that are not parallel are a valid answer, S_OK with 0; only a null output pointer
  // fails.
  const double angle = iFirst.GetNormal().GetAngleTo(iSecond.GetNormal());
  if (!(angle < kAngleTolerance || std::abs(angle - KVRPI) < kAngleTolerance))
    return S_OK;
  const KVRMathPoint& a = iFirst.GetOrigin();
  const KVRMathPoint& b = iSecond.GetOrigin();
  // Measuring from the midpoint treats both planes alike. With parallel planes 0.0018 apart, the
  // midpoint is 0.0009 from each and they are coplanar; at 0.003 apart it is 0.0015 from each and
  // they are not.
  const KVRMathPoint middle((a.GetX() + b.GetX()) / 2, (a.GetY() + b.GetY()) / 2,
                            (a.GetZ() + b.GetZ()) / 2);
  if (iFirst.DistanceTo(middle) <= kDistanceTolerance &&
      iSecond.DistanceTo(middle) <= kDistanceTolerance)
    *oCoplanar = 1;
  return S_OK;
}

// A result of 0 also covers a null or non-planar TTRS and one whose plane cannot be read, so it
// does not prove that the planes differ.
unsigned char KVRTPSModelToolBox::CheckIfCoplanerWithTTRS(const KVRMathPlane& iPlane,
                                                          const KVRITTRS_var& iTTRS) {
  if (!iTTRS)
    return 0;
  int cls = KVRMmrNoClass;
  if (FAILED(iTTRS->GetInvarianceClass(&cls)) || cls != KVRMmrPlanar)
    return 0;
  // A planar TTRS on a line (a selected edge) is not compared.
  KVRListValKVRBaseUnknown_var components;
  iTTRS->GetComponents(components);
  if (components.Size() > 0 && components[1]) {
    KVRHandler<KVRPathElement> path;
    if (KVRIPathAccess_var access = components[1]; access &&
        SUCCEEDED(access->GetPath(path.OutTyped())) && path) {
      path->InitToLeafElement();
      if (KVRLine_var line = path->NextFatherElement(); line)
        return 0;
    }
  }
  KVRTTRSReferenceGeometry* record = nullptr;
  if (iTTRS->GetReferenceGeometry(&record) < 0 || !record)
    return 0;
  // The record belongs to this method once obtained; the owner deletes it on each return below.
  std::unique_ptr<KVRTTRSReferenceGeometry> owned(record);
  KVRMathPlane plane;
  if (owned->GetPlane(plane) < 0)
    return 0;
  unsigned char coplanar = 0;
  return SUCCEEDED(TestCoplanarPlanes(iPlane, plane, &coplanar)) ? coplanar : 0;
}

// Works by whole turns: 5π becomes 3π and then π, and -π/2 becomes 3π/2. Exactly 2π is kept, since
// the first loop tests strictly. Non-finite input is left unchanged, as an infinite angle would
// never leave the loops.
void KVRTPSModelToolBox::ModifyInputAngle(double& ioAngle) {
  if (!std::isfinite(ioAngle))
    return;
  // The remainder keeps the sign of the angle, so a large negative value ends between -2π and 0
  // and the last loop lifts it into range.
  if (std::abs(ioAngle) > kLargeAngle)
    ioAngle = std::fmod(ioAngle, KVR2PI);
  while (ioAngle > KVR2PI)
    ioAngle -= KVR2PI;
  while (ioAngle < 0)
    ioAngle += KVR2PI;
}

// The name is cleared first, so it is empty when there is no value or no tolerance.
int KVRTPSModelToolBox::GetDimTolFormatType(const KVRIDrwDimValueComponent_var& iValue,
                                            KVRUnicodeString& oFormatName) {
  oFormatName = KVRUnicodeString();
  if (!iValue)
    return 0;
  KVRIDrwDimTolerance_var tolerance;
  if (FAILED(iValue->GetTolerance(tolerance.OutTyped())) || !tolerance)
    return 0;
  tolerance->GetTolFormatName(oFormatName);
  return ClassOfFormat(oFormatName);
}

// S_OK is the yes. It takes a shape that lies outside the bodies tested below and is not an
// infinite result; a null feature or a failed query counts as no.
HRESULT KVRTPSModelToolBox::IsRecusiveSearchOfDisplayedChildrenNeeded(
    KVRISpecObject_var& iFeature) {
  if (!iFeature)
    return E_FAIL;
  KVRIMf3DBehavior_var behavior = iFeature.get();
  if (!behavior || FAILED(behavior->IsAShape()))
    return E_FAIL;
  KVRBoolean notUnder = 1;
  if (FAILED(KVRTTRSServices::IsNotUnderAnOGSOrAnHybridBody(iFeature, notUnder)) || !notUnder)
    return E_FAIL;
  if (KVRIMfInfiniteResult_var infinite = iFeature.get(); infinite)
    return E_FAIL;
  return S_OK;
}

// Success means that the drafting object was found. The delegation itself is optional: without a
// view, or with a view that does not manage delegations, the call still returns the result of
// GetDraftingObject.
HRESULT KVRTPSModelToolBox::AddDelegationBetweenTPSDFT(KVRITPS* iAnnotation) {
  KVRIQDMDrawable_var drawable = KVRQueryVar<KVRIQDMDrawable>(iAnnotation);
  if (!drawable)
    return E_FAIL;
  KVRBaseUnknown_var drafting;
  const HRESULT hr = drawable->GetDraftingObject(drafting.OutTyped());
  if (FAILED(hr) || !drafting)
    return FAILED(hr) ? hr : E_FAIL;
  KVRBaseUnknown_var view;
  if (KVRIDrwEltInView_var inView = drafting.get();
      inView && SUCCEEDED(inView->GetView(view.OutTyped())) && view)
    if (KVRIQDMDelegationMngt_var manager = view.get(); manager)
      manager->AddDelegation(iAnnotation);
  return hr;
}

// The parent is simply the father of the feature. A null feature leaves oParent untouched, while a
// feature without a father sets it to null.
HRESULT KVRTPSModelToolBox::GetParentDraftingAnnot(KVRISpecObject_var iFeature,
                                                   KVRBaseUnknown_var& oParent) {
  if (!iFeature)
    return E_INVALIDARG;
  oParent = nullptr;
  KVRISpecObject_var father;
  if (FAILED(iFeature->GetFather(father.OutTyped())) || !father)
    return E_FAIL;
  oParent = father.get();
  return S_OK;
}

// The first TTRS must yield a rep, otherwise the bag stays unchanged and the call fails. Further
// down the chain a TTRS without a rep is skipped and the walk continues through it.
HRESULT KVRTPSModelToolBox::GetTTRSRep(KVRITTRS* iTTRS, KVR3DBagRep* iBag) {
  if (!iTTRS || !iBag)
    return E_INVALIDARG;
  KVRRep_var rep;
  KVRITPS3DGeoVisu_var visu = KVRQueryVar<KVRITPS3DGeoVisu>(iTTRS);
  if (visu)
    rep.Attach(visu->BuildRep());
  if (!rep)
    return E_FAIL;
  iBag->AddChild(*rep);
  // A stored chain of representation links may close on itself: the walk stops at a TTRS it
  // has met.
  std::unordered_set<KVRBaseUnknown*> onPath{iTTRS->GetImpl()};
  KVRITTRS_var current = iTTRS;
  while (current) {
    // The defaults cannot satisfy the stop test below, so a TTRS without the canonicity interface
    // does not end the walk there.
    int status = -1;
    current->GetRepresentationStatus(&status);
    int state = 0;
    if (KVRITTRSCanonicityRespec_var canonicity = current.get(); canonicity)
      canonicity->GetRespecificationState(&state);
    if (state == 2 && status == 0)
      break;
    KVRITTRS_var represented;
    // Insertion fails for a TTRS already met. If A represents B and B represents A, the bag
    // receives A and B, and the walk ends on the return to A.
    if (FAILED(current->GetRepresentedTTRS(represented.OutTyped())) || !represented ||
        !onPath.insert(represented->GetImpl()).second)
      break;
    KVRRep_var next;
    if (KVRITPS3DGeoVisu_var nextVisu = represented.get(); nextVisu)
      next.Attach(nextVisu->BuildRep());
    if (next)
      iBag->AddChild(*next);
    current = represented;
  }
  return S_OK;
}

HRESULT KVRTPSModelToolBox::TransferAllVisPropToTTRSGeom(const KVRIQDMRestrictedArea_var& iArea) {
  KVRIRGEGeomServices_var services;
  services.Attach(GetKVRIRGEGeomServices());
  KVRIVisProperties_var areaProperties = iArea.get();
  if (!iArea || !services || !areaProperties) {
    KVR_ASSERT_NULL_HANDLER();
    return E_UNEXPECTED;
  }
  // Geometry types run from 1 to 4 and the array from 0, hence the shift by one, which matches the
  // indexing in WriteRecords.
  KVRVisPropertiesValues records[4];
  for (int type = 1; type <= 4; ++type)
    areaProperties->GetPropertiesAtt(records[type - 1], KVRVisPropertyColorOpacity, type);
  return WriteRecords(iArea, services.get(), records, KVRVisPropertyColorOpacity, 1, 4);
}

HRESULT KVRTPSModelToolBox::TransferVisPropToTTRSGeom(const KVRIQDMRestrictedArea_var& iArea,
                                                      KVRVisPropertiesValues& iValues,
                                                      KVRVisPropertyType& iType,
                                                      int& iGeometryType) {
  KVRIRGEGeomServices_var services;
  services.Attach(GetKVRIRGEGeomServices());
  if (!iArea || !services) {
    KVR_ASSERT_NULL_HANDLER();
    return E_UNEXPECTED;
  }
  // Equal bounds make the writer treat iValues as an array of one record.
  return WriteRecords(iArea, services.get(), &iValues, iType, iGeometryType, iGeometryType);
}

HRESULT KVRTPSModelToolBox::ValuateHyperlinksOnTargetFromSource(const KVRBaseUnknown_var& iSource,
                                                                const KVRBaseUnknown_var& iTarget) {
  if (!iSource || !iTarget)
    return E_FAIL;
  KVRIVXNURLLink_var source = iSource.get();
  KVRIVXNURLLink_var target = iTarget.get();
  if (!source || !target)
    return E_FAIL;
  KVRListValKVRUnicodeString* urls = nullptr;
  source->GetURLs(&urls);
  std::unique_ptr<KVRListValKVRUnicodeString> owned(urls);
  // A source without a list has nothing to copy, which is a success.
  if (!owned)
    return S_OK;
  int count = 0;
  source->GetURLCount(&count);
  // Bounded by both the reported count and the list size, so a mismatch cannot read past the end.
  // Links are only added; none is removed from the target here.
  for (int i = 1; i <= count && i <= owned->Size(); ++i)
    target->AddURL((*owned)[i]);
  return S_OK;
}
