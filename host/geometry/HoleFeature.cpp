/*
 * Answers several hole and thread interfaces from one HoleData record, so the getters agree with
 * each other until SetData replaces it. PlaceOnWall can fill the placement part of such a record
 * from the circular edges of a wall before a hole is constructed with it. A positive thread
 * diameter switches on the thread values, the standard object and the thread standard interface.
 * The two B-rep methods wrap faces in accesses tied to the father feature, and append nothing
 * while the hole has no father.
 */
#include "geometry/HoleFeature.h"

#include "feature/HandOut.h"
#include "fixture/FaultPlan.h"
#include "geometry/BRepAccess.h"
#include "geometry/Body.h"
#include "geometry/Face.h"
#include "geometry/KVRCircle.h"
#include "geometry/KVREdge.h"
#include "geometry/KVRPlane.h"
#include "math/KVRMathPlane.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

namespace {

// A null pointer skips its value, so a caller of GetHoleParameters may ask for just some of the
// eleven outputs.
template <class T> void Put(T* oOut, T iValue) {
  if (oOut)
    *oOut = iValue;
}

} // namespace

HoleFeature::HoleFeature(const std::string& iName, Face* iWall, const HoleData& iData)
    : TechFeature(TechResultKind::Hole, iName), _data(iData) {
  if (iWall)
    _wall = static_cast<ModelObject*>(iWall);
  // The standard object of a threaded hole, named after the standard.
  KVRBaseUnknown_var standard;
  // Attach takes over the first reference of the new object, so none is added here.
  standard.Attach(static_cast<ModelObject*>(new Feature("KVRPrtThreadStandard", "Standard")));
  _standard = standard;
  // The record is already stored; this call sets the alias, and has to come after _standard is
  // assigned because SetData reaches the object through it.
  SetData(iData);
}

// Replaces the whole record but keeps the same standard object and renames it, so a pointer handed
// out earlier by GetHoleStandard shows the new alias.
void HoleFeature::SetData(const HoleData& iData) {
  _data = iData;
  if (auto* standard = dynamic_cast<Feature*>(_standard.get()))
    standard->SetAlias(KVRUnicodeString(_data.standard));
}

bool HoleFeature::PlaceOnWall(Face* iWall, const std::string& iEntry, HoleData& ioData) {
  if (!iWall)
    return false;
  KVRListPtrKVRCell edges;
  iWall->GetBoundingCells(edges, 1);
  std::vector<KVRMathPoint> centres;
  double radius = 0;
  for (int i = 1; i <= edges.Size(); ++i) {
    KVREdge_var edge(edges[i].get());
    KVRCircle_var circle(edge ? edge->GetCurve() : KVRCurve_var());
    if (circle) {
      centres.push_back(circle->GetCenter());
      radius = circle->GetRadius();
    }
  }
  // Exactly two circles are needed, as one gives no direction and three leave the ends ambiguous.
  // Nothing has been written to ioData yet, which keeps it unchanged on failure.
  if (centres.size() != 2)
    return false;
  // The entry circle lies on the entry face's plane.
  Face* entry = nullptr;
  if (Body* body = iWall->OwnerBody())
    entry = body->FindFace(iEntry.c_str());
  KVRPlane_var plane(entry ? entry->GetSurface() : KVRSurface_var());
  // Puts the entry centre first. With centres at z = 0 and z = 20 and an entry plane at z = 20,
  // the distances are 20 and 0, so they swap: origin z = 20, direction -z, depth 20. A tie, or an
  // entry face that is missing or not planar, keeps the edge order.
  if (plane &&
      plane->GetMathPlane().DistanceTo(centres[1]) < plane->GetMathPlane().DistanceTo(centres[0]))
    std::swap(centres[0], centres[1]);
  ioData.origin = centres[0];
  ioData.direction = centres[1] - centres[0];
  // The depth has to be read before Normalize, which reduces the vector to length 1.
  ioData.depth = ioData.direction.Norm();
  ioData.direction.Normalize();
  ioData.diameter = 2 * radius;
  return true;
}

Face* HoleFeature::Wall() const { return dynamic_cast<Face*>(_wall.get()); }

// Leaves oValues untouched for an unthreaded hole. The thread depth is the hole depth, since the
// record holds no separate one.
bool HoleFeature::Thread(ThreadValues& oValues) const {
  if (!IsThreaded())
    return false;
  oValues.diameter = _data.threadDiameter;
  oValues.depth = _data.depth;
  oValues.third = _data.diameter;
  return Axis(oValues.axis);
}

bool HoleFeature::Axis(KVRMathAxis& oAxis) const {
  oAxis = KVRMathAxis(_data.origin, _data.direction, KVRMathVector(), KVRMathVector());
  return true;
}

// The pointer is this object itself, with no reference added for the caller.
KVRBaseUnknown* HoleFeature::PathFeature() {
  return IsThreaded() ? static_cast<KVRIPrtThreadable*>(this) : nullptr;
}

HRESULT HoleFeature::GetHoleParameters(int* oKind, double* oDistance, double* oDiameter,
                                       double* oDepth, int* oBottom, double* oAngle,
                                       int* oThreaded, double* oThreadDepth, double* oPitch,
                                       int* oLimit, double* oOffset) {
  Put(oKind, _data.kind);
  Put(oDistance, _data.distance);
  Put(oDiameter, _data.diameter);
  Put(oDepth, _data.depth);
  Put(oBottom, 0);
  Put(oAngle, 0.0);
  Put(oThreaded, IsThreaded() ? 1 : 0);
  Put(oThreadDepth, IsThreaded() ? _data.depth : 0.0);
  Put(oPitch, _data.pitch);
  Put(oLimit, 0);
  Put(oOffset, 0.0);
  return S_OK;
}

HRESULT HoleFeature::GetOrigin(double oOrigin[3]) {
  if (!oOrigin)
    return E_INVALIDARG;
  _data.origin.GetCoord(oOrigin);
  return S_OK;
}

HRESULT HoleFeature::GetDirection(double oDirection[3]) {
  if (!oDirection)
    return E_INVALIDARG;
  _data.direction.GetCoord(oDirection);
  return S_OK;
}

HRESULT HoleFeature::GetSizeValue(double* oValue) {
  if (!oValue)
    return E_INVALIDARG;
  *oValue = IsThreaded() ? _data.threadDiameter : _data.diameter;
  return S_OK;
}

HRESULT HoleFeature::GetHoleDepth(double* oDepth) {
  if (!oDepth)
    return E_INVALIDARG;
  *oDepth = _data.depth;
  return S_OK;
}

HRESULT HoleFeature::GetSecondSizeValue(double* oValue) {
  if (!oValue)
    return E_INVALIDARG;
  *oValue = _data.diameter;
  return S_OK;
}

HRESULT HoleFeature::GetHoleStandard(KVRBaseUnknown** oStandard) {
  if (!oStandard)
    return E_INVALIDARG;
  *oStandard = nullptr;
  // An empty standard name counts as no standard, even on a threaded hole; the output is already
  // null by then.
  if (!IsThreaded() || _data.standard.empty())
    return E_FAIL;
  return HandOutHeld<KVRBaseUnknown>(_standard.get(), oStandard);
}

HRESULT HoleFeature::GetHoleKind(unsigned int* oKind) {
  if (!oKind)
    return E_INVALIDARG;
  *oKind = static_cast<unsigned int>(_data.kind);
  return S_OK;
}

HRESULT HoleFeature::GetHoleOrigin(KVRMathPoint& oOrigin) {
  oOrigin = _data.origin;
  return S_OK;
}

HRESULT HoleFeature::GetHoleDirection(KVRMathVector& oDirection) {
  oDirection = _data.direction;
  return S_OK;
}

HRESULT HoleFeature::GetPositioning(KVRMathTransformation& oPositioning) {
  oPositioning = _data.positioning;
  return S_OK;
}

HRESULT HoleFeature::GetStandardSizeValue(double* oValue) {
  if (!oValue)
    return E_INVALIDARG;
  *oValue = _data.threadDiameter;
  return S_OK;
}

HRESULT HoleFeature::GetStandardText(KVRUnicodeString& oText) {
  oText = KVRUnicodeString(_data.designation);
  return S_OK;
}

HRESULT HoleFeature::GetStandardValueA(double* oValue) {
  if (!oValue)
    return E_INVALIDARG;
  *oValue = _data.pitch;
  return S_OK;
}

HRESULT HoleFeature::GetStandardValueB(double* oValue) {
  if (!oValue)
    return E_INVALIDARG;
  *oValue = _data.minorDiameter;
  return S_OK;
}

HRESULT HoleFeature::GetBRepAccesses(KVRListPtrKVRIBRepAccess& ioAccesses, int iSelector) {
  FaultPlan::RaiseIfSet(FaultPoint::BRepCells);
  Face* wall = Wall();
  Feature* part = Father();
  // Another selector, a lost wall or a missing father is no error: the list stays as it was and
  // the result is S_OK.
  if (iSelector != 3 || !wall || wall->IsNull() || !part)
    return S_OK;
  KVRHandler<KVRIBRepAccess> access;
  access.Attach(new BRepAccess(wall, static_cast<ModelObject*>(part)));
  ioAccesses.Append(access);
  return S_OK;
}

HRESULT HoleFeature::ResolveInVisibleFeature(KVRIBRepAccess* iAccess,
                                             KVRListPtrKVRIBRepAccess& ioResolved) {
  if (!iAccess)
    return E_FAIL;
  FaultPlan::RaiseIfSet(FaultPoint::BRepCells);
  KVRCell_var cell = iAccess->GetCell();
  // The cell is resolved to its implementation, and one that is not a Face, such as an edge,
  // appends nothing and still gives S_OK. Only a null access fails.
  auto* face = dynamic_cast<Face*>(cell ? cell->GetImpl() : nullptr);
  Feature* part = Father();
  if (!face || face->IsNull() || !part)
    return S_OK;
  KVRHandler<KVRIBRepAccess> access;
  access.Attach(new BRepAccess(face, static_cast<ModelObject*>(part)));
  ioResolved.Append(access);
  return S_OK;
}

// Hides just the thread standard interface. The test runs at each query, so the answer follows the
// thread diameter last given to SetData.
void* HoleFeature::ResolveInterface(const IID& iIID) {
  // Only a threaded hole is made to a thread standard.
  if (iIID == KVRIPrtThreadStandard::ClassIID && !IsThreaded())
    return nullptr;
  return TechFeature::ResolveInterface(iIID);
}

} // namespace kvrhost

using kvrhost::HoleFeature;
KVR_IMPLEMENT_CLASS(HoleFeature, Implementation, "KVRPrtHole")
