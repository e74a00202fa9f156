// The axis system built to fit the frame: its origin and directions from the reference geometry
// of the frame and its compartments, by the frame's invariance class; the TTRS of its origin,
// axes and planes; and its storage in the frame's feature.
#include "drf/KVRTPSDRFServicesImpl.h"

#include "feature/KVRILinkableObject.h"
#include "feature/KVRIPrtContainer.h"
#include "feature/KVRISpecAttrAccess.h"
#include "feature/KVRISpecObject.h"
#include "feature/KVRInit.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPSSet.h"
#include "vis/KVRIBuildPath.h"
#include "vis/KVRSO.h"

#include <vector>

namespace {

// Turns the frame's reference geometry into an axis system in the document. BuildAxisSystem
// recomputes that geometry and hands over to one Build method per invariance class, which works
// out an origin and directions, has the factory create the axis system, then sets its TTRS and the
// text of constrained freedoms. The members _AxisSystem, _ReferenceFrameTTRS and _AxisSystemTTRS
// carry results from step to step, so creation has to come before any request for an origin, axis
// or plane TTRS. InitAxisSystemFactory must have found a factory first, otherwise nothing is
// built.
enum Class { Spherical, Cylindrical, Planar, Prismatic, Revolute, Complex, None };
using E = KVRTPSDRFFrameElement;

KVRMathVector Vec(const KVRTPSDRFPoint& iPoint) {
  return KVRMathVector(iPoint.x, iPoint.y, iPoint.z);
}

KVRMathPoint Pt(const KVRTPSDRFPoint& iPoint) {
  return KVRMathPoint(iPoint.x, iPoint.y, iPoint.z);
}

// a × b, or the plane's first direction when a and b are parallel.
KVRMathVector CrossOr(const KVRMathVector& iA, const KVRMathVector& iB, const KVRMathPlane& iPlane) {
  // The cross product of parallel vectors is null and gives no direction. Callers pass the plane
  // whose normal is one of the operands, or one whose first direction can replace the product:
  // (1,0,0) and (0,1,0) give (0,0,1), while (0,0,1) and (0,0,2) give the plane's first direction.
  return iA.IsParallel(iB) ? iPlane.GetFirstDirection() : iA ^ iB;
}

// Used beside GetOrigin as a second point of the line, to span a plane or a projected line.
KVRMathPoint MidPoint(const KVRMathLine& iLine) {
  return iLine.EvalPoint(0.5);
}

// The points must not be aligned, since aligned points fix no plane. Callers mostly pass one point
// off a line and two on it, which gives the direction perpendicular to the plane that holds both.
KVRMathVector NormalOf(const KVRMathPoint& iA, const KVRMathPoint& iB, const KVRMathPoint& iC) {
  return KVRMathPlane(iA, iB, iC).GetNormal();
}

// A line through the projections of two points of a line on a plane.
KVRMathLine ProjectedLine(const KVRMathLine& iLine, const KVRMathPlane& iPlane) {
  // The line must not be perpendicular to the plane: both points would project to the same place
  // and leave no direction.
  return KVRMathLine(iPlane.Project(iLine.GetOrigin()), iPlane.Project(MidPoint(iLine)));
}

// The origin and the directions a construction sets, completed at the end.
struct AxisDraft {
  KVRMathPoint o;
  KVRMathVector x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  // Tell a direction chosen by a construction from a default one, so that Complete knows which one
  // to derive.
  bool hasX = false, hasY = false, hasZ = false;
  // Turns false at the first Set call. While it is true, Complete returns the default axis and
  // ignores the members.
  bool isDefault = true;
  void SetX(const KVRMathVector& v) { x = v, hasX = true, isDefault = false; }
  void SetY(const KVRMathVector& v) { y = v, hasY = true, isDefault = false; }
  void SetZ(const KVRMathVector& v) { z = v, hasZ = true, isDefault = false; }
  void SetO(const KVRMathPoint& p) { o = p, isDefault = false; }
  // Derives the third direction when exactly two were set; with one or three set, the stored
  // values are used as they are. With y = (0,1,0) and z = (0,0,1), the usual pair, x becomes y ^ z
  // = (1,0,0).
  KVRMathAxis Complete() const {
    if (isDefault)
      return KVRMathAxis();
    KVRMathVector cx = x, cy = y, cz = z;
    if (hasX && hasY && !hasZ)
      cz = x ^ y;
    else if (hasX && hasZ && !hasY)
      cy = x ^ z;
    else if (hasY && hasZ && !hasX)
      cx = y ^ z;
    return KVRMathAxis(o, cx, cy, cz);
  }
};

} // namespace

// The lines must not be parallel: there is no plane here to take a replacement direction from, and
// the product would be null.
void KVRTPSDRFServicesImpl::CrossLines(KVRMathVector& oVector, const KVRMathLine& iA,
                                       const KVRMathLine& iB) {
  oVector = iA.GetDirection() ^ iB.GetDirection();
}

// The result lies in the plane and is perpendicular to the line. A line along the normal leaves
// that open, so the plane's first direction is taken.
void KVRTPSDRFServicesImpl::CrossLinePlane(KVRMathVector& oVector, const KVRMathLine& iLine,
                                           const KVRMathPlane& iPlane) {
  oVector = CrossOr(iLine.GetDirection(), iPlane.GetNormal(), iPlane);
}

// For planes that cross, this is the direction of their common line: normals (0,0,1) and (1,0,0)
// give (0,1,0). Parallel planes give the first direction of iA, so the order of the arguments
// matters.
void KVRTPSDRFServicesImpl::CrossPlanes(KVRMathVector& oVector, const KVRMathPlane& iA,
                                        const KVRMathPlane& iB) {
  oVector = CrossOr(iA.GetNormal(), iB.GetNormal(), iA);
}

// Same as CrossLinePlane with the operands exchanged, so the product points the opposite way.
void KVRTPSDRFServicesImpl::CrossPlaneLine(KVRMathVector& oVector, const KVRMathPlane& iPlane,
                                           const KVRMathLine& iLine) {
  oVector = CrossOr(iPlane.GetNormal(), iLine.GetDirection(), iPlane);
}

void KVRTPSDRFServicesImpl::IntersectPlaneLine(const KVRMathPlane& iPlane,
                                               const KVRMathLine& iLine, KVRMathPoint& oPoint) {
  iPlane.Intersect(iLine, oPoint);
}

// Looks for the factory in the root container of the document that holds the part or, failing
// that, the TPS. It fails if a factory is already held or there is no TPS. S_OK does not prove
// that a factory was found: without a linkable object or a document the member stays null, which
// is why BuildAxisSystem tests it.
HRESULT KVRTPSDRFServicesImpl::InitAxisSystemFactory(KVRBoolean iUsePart) {
  if (_AxisSystemFactory || !_TPS)
    return E_FAIL;
  KVRILinkableObject_var linkable;
  if (_Part && iUsePart)
    linkable = _Part;
  else
    linkable = _TPS;
  if (!linkable)
    return S_OK;
  KVRInit_var document = linkable->GetLinkDocument();
  if (!document)
    return S_OK;
  KVRBaseUnknown_var root;
  root.Attach(document->GetRootContainer(KVRIPrtContainer::InterfaceName));
  _AxisSystemFactory = root;
  return S_OK;
}

// S_OK does not mean that a TTRS was made. When the set, its root or the result is missing, oTTRS
// keeps the value it came with, so callers clear it beforehand and test it afterwards.
HRESULT KVRTPSDRFServicesImpl::CreateTTRSFromBRep(const KVRBaseUnknown_var& iElement,
                                                  KVRITTRS_var& oTTRS) {
  if (!iElement || !_QDMComponent66 || !_TPS)
    return E_INVALIDARG;
  KVRITPSSet_var set;
  if (FAILED(_TPS->GetSet(set.OutTyped())) || !set)
    return S_OK;
  KVRIQDMSet_var qdmSet = set;
  KVRBaseUnknown_var root;
  if (!qdmSet || FAILED(qdmSet->GetRootObject(root.OutTyped())) || !root)
    return S_OK;
  KVRSO selection;
  KVRIBuildPath_var elementPath = iElement;
  KVRIBuildPath_var rootPath = root;
  if (elementPath) {
    KVRPathElement_var path;
    // The element is located relative to the root's own path when there is one; the path given
    // with the reference frame serves only when this yields nothing.
    if (rootPath) {
      KVRPathElement_var rootOwn;
      if (SUCCEEDED(rootPath->ExtractPathElement(nullptr, rootOwn.OutTyped())) && rootOwn)
        elementPath->ExtractPathElement(rootOwn.get(), path.OutTyped());
    }
    if (!path && _Path)
      elementPath->ExtractPathElement(_Path.get(), path.OutTyped());
    if (path)
      selection.AddElements(path.get(), 1);
  }
  // Received in a local, so that a request without result does not wipe out what the caller holds
  // in oTTRS.
  KVRITTRS_var made;
  _QDMComponent66->GetTTRSFromSelection(&selection, made.OutTyped(), 8, root.get(), 0, 1, 0);
  if (made)
    oTTRS = made;
  return S_OK;
}

// Goes from the origin's boundary element to a TTRS. If there is no axis system or a step fails,
// oTTRS is left alone; this holds for the axis and plane versions too.
void KVRTPSDRFServicesImpl::GetAxisSystemOriginTTRS(KVRITTRS_var& oTTRS) {
  KVRIBRepAccess_var access;
  if (_AxisSystem && SUCCEEDED(_AxisSystem->GetOriginBRepAccess(access)) && access)
    CreateTTRSFromBRep(KVRBaseUnknown_var(access.get()), oTTRS);
}

// Directions count from 1 to 3 for x, y and z. The cylindrical build lays the frame's line along z
// and therefore asks for 3.
void KVRTPSDRFServicesImpl::GetAxisSystemAxisTTRS(int iDirection, KVRITTRS_var& oTTRS) {
  KVRIBRepAccess_var access;
  if (_AxisSystem && SUCCEEDED(_AxisSystem->GetAxisBRepAccess(iDirection, access)) && access)
    CreateTTRSFromBRep(KVRBaseUnknown_var(access.get()), oTTRS);
}

// A plane is numbered by the direction of its normal, so 3 is the plane of x and y, the one the
// planar build asks for.
void KVRTPSDRFServicesImpl::GetAxisSystemPlaneTTRS(int iDirection, KVRITTRS_var& oTTRS) {
  KVRIBRepAccess_var access;
  if (_AxisSystem && SUCCEEDED(_AxisSystem->GetPlaneBRepAccess(iDirection, access)) && access)
    CreateTTRSFromBRep(KVRBaseUnknown_var(access.get()), oTTRS);
}

// All or nothing: one null entry makes the result null, so a TTRS never stands for only some of
// its parts. The TTRS factory must exist, which the three callers check before they come here.
KVRITTRS_var KVRTPSDRFServicesImpl::CombineAxisSystemTTRS(const std::vector<KVRITTRS_var>& iTTRS) {
  KVRListValKVRBaseUnknown_var list;
  for (const KVRITTRS_var& ttrs : iTTRS) {
    if (!ttrs)
      return KVRITTRS_var();
    list.Append(KVRBaseUnknown_var(ttrs.get()));
  }
  KVRITTRS_var combined;
  _TTRSFactory->CreateTTRS(list, combined, 0);
  return combined;
}

// iDirection is the axis along which the frame can still slide. The text is set whenever the
// direction is valid, but the TTRS is replaced only while _AxisSystemUpdate is raised and all
// three parts were found.
void KVRTPSDRFServicesImpl::SetPrismaticAxisSystemTTRS(int iDirection) {
  if (!_AxisSystem || !_TTRSFactory)
    return;
  // Each entry leaves out the translation along its own direction: direction 1 gives [y,z,u,v,w],
  // without x.
  static const char16_t* const kTexts[3] = {u"[y,z,u,v,w]", u"[x,z,u,v,w]", u"[x,y,u,v,w]"};
  if (iDirection < 1 || iDirection > 3)
    return;
  if (_AxisSystemUpdate) {
    // The two planes that hold the direction, then its axis.
    static const int kPlanes[3][2] = {{3, 2}, {3, 1}, {1, 2}};
    // For direction 1 the table gives planes 3 and 2, which meet along x, and axis 1 completes the
    // set.
    KVRITTRS_var first, second, axis;
    GetAxisSystemPlaneTTRS(kPlanes[iDirection - 1][0], first);
    GetAxisSystemPlaneTTRS(kPlanes[iDirection - 1][1], second);
    GetAxisSystemAxisTTRS(iDirection, axis);
    if (KVRITTRS_var combined = CombineAxisSystemTTRS({first, second, axis}))
      _AxisSystemTTRS = combined;
  }
  _ConstrainedDOFText = KVRUnicodeString(kTexts[iDirection - 1]);
}

// iDirection is the axis about which the frame can still turn. As in the prismatic case, a failed
// combination keeps the former TTRS.
void KVRTPSDRFServicesImpl::SetRevoluteAxisSystemTTRS(int iDirection) {
  if (!_AxisSystem || !_TTRSFactory)
    return;
  // Each entry leaves out one rotation: direction 3 gives [x,y,z,u,v], without w.
  static const char16_t* const kTexts[3] = {u"[x,y,z,v,w]", u"[x,y,z,u,w]", u"[x,y,z,u,v]"};
  if (iDirection < 1 || iDirection > 3)
    return;
  if (_AxisSystemUpdate) {
    // The origin stops the sliding along the axis, and the plane is the one perpendicular to it.
    KVRITTRS_var origin, plane, axis;
    GetAxisSystemOriginTTRS(origin);
    GetAxisSystemPlaneTTRS(iDirection, plane);
    GetAxisSystemAxisTTRS(iDirection, axis);
    if (KVRITTRS_var combined = CombineAxisSystemTTRS({origin, plane, axis}))
      _AxisSystemTTRS = combined;
  }
  _ConstrainedDOFText = KVRUnicodeString(kTexts[iDirection - 1]);
}

// Here the former TTRS is not kept: if one of the seven parts is missing, the null combination is
// stored. The text is emptied because no direction is left to single out.
void KVRTPSDRFServicesImpl::SetComplexAxisSystemTTRS() {
  if (!_AxisSystem || !_TTRSFactory)
    return;
  if (_AxisSystemUpdate) {
    _AxisSystemTTRS = nullptr;
    std::vector<KVRITTRS_var> parts(7);
    GetAxisSystemOriginTTRS(parts[0]);
    GetAxisSystemPlaneTTRS(3, parts[1]);
    GetAxisSystemPlaneTTRS(2, parts[2]);
    GetAxisSystemPlaneTTRS(1, parts[3]);
    // Slot 0 holds the origin and slots 1 to 3 the planes, so direction 1 goes to slot 4 and
    // direction 3 to slot 6.
    for (int d = 1; d <= 3; ++d)
      GetAxisSystemAxisTTRS(d, parts[static_cast<std::size_t>(3 + d)]);
    _AxisSystemTTRS = CombineAxisSystemTTRS(parts);
  }
  _ConstrainedDOFText = KVRUnicodeString();
}

void KVRTPSDRFServicesImpl::OnAxisSystemCreated() {
  if (!_AxisSystem)
    return;
  // The feature is updated before a TTRS is taken from it. An update error is cleared here and
  // does not end the build.
  if (KVRISpecObject_var feature = _AxisSystem; feature) {
    try {
      feature->Update();
    } catch (const KVRError&) {
      KVRError::KVRCleanLastError();
    }
  }
  if (!_AxisSystem)
    return;
  // Cleared first, since CreateTTRSFromBRep leaves its output alone on failure and the reference
  // of an earlier axis system would otherwise be written to the attribute.
  _ReferenceFrameTTRS = nullptr;
  CreateTTRSFromBRep(KVRBaseUnknown_var(_AxisSystem.get()), _ReferenceFrameTTRS);
}

// What is stored is the reference TTRS, not the axis system itself; ReadAxisSystemAttribute finds
// the axis system again through its components. Without a TTRS, or with an attribute that cannot
// be written, the stored value stays as it is.
void KVRTPSDRFServicesImpl::WriteAxisSystemAttribute() {
  KVRISpecAttrAccess_var access = _TPS;
  if (!_ReferenceFrameTTRS || !access)
    return;
  KVRISpecAttrKey_var key;
  key.Attach(access->GetAttrKey("AxisSystem"));
  if (!key || !access->IsWritable(key.get()))
    return;
  KVRISpecObject_var feature = _ReferenceFrameTTRS;
  access->SetSpecObject(key.get(), feature.get());
}

// The factory must not be null; BuildAxisSystem has tested it. Callers ask for an axis or plane
// TTRS only after this returns, because those requests read the new _AxisSystem.
void KVRTPSDRFServicesImpl::MakeAxisSystem(const KVRMathAxis& iAxis) {
  _AxisSystemFactory->CreateAxisSystem(iAxis, _AxisSystem);
  OnAxisSystemCreated();
}

// A point fixes no orientation, so the fixed directions (1,0,0) and (0,1,0) are used, and the TTRS
// rests on the origin alone.
void KVRTPSDRFServicesImpl::BuildSphericalAxisSystem() {
  const KVRMathPoint origin = Pt(*MRGEPoint(E::Frame));
  const KVRMathVector x(1, 0, 0), y(0, 1, 0);
  _AxisSystemFactory->CreateAxisSystem(&origin, &x, &y, _AxisSystem);
  OnAxisSystemCreated();
  _AxisSystemTTRS = nullptr;
  GetAxisSystemOriginTTRS(_AxisSystemTTRS);
  _ConstrainedDOFText = KVRUnicodeString(u"[x,y,z]");
}

void KVRTPSDRFServicesImpl::BuildCylindricalAxisSystem() {
  const KVRMathLine& line = MRGELine(E::Frame);
  // The place along the line is free, so the display centre is projected on it to keep the axis
  // system near the displayed geometry.
  const KVRMathPoint o = line.Project(Pt(DisplayCentre(E::Frame)));
  const KVRMathVector z = Vec(*MRGEDirection(E::Frame));
  KVRMathVector x, y;
  // Rotation about z is free as well: two directions of a plane perpendicular to z will do.
  KVRMathPlane(o, z).GetDirections(x, y);
  MakeAxisSystem(KVRMathAxis(o, x, y, z));
  _AxisSystemTTRS = nullptr;
  GetAxisSystemAxisTTRS(3, _AxisSystemTTRS);
  _ConstrainedDOFText = KVRUnicodeString(u"[x,y,u,v]");
}

void KVRTPSDRFServicesImpl::BuildPlanarAxisSystem() {
  const KVRMathPlane& plane = MRGEPlane(E::Frame);
  const KVRMathVector n = Vec(MRGENormal(E::Frame));
  // Moves the display centre along the normal into the plane. With the plane z = 5, its origin
  // (0,0,5) and the centre (2,3,9), the line runs through x = 2, y = 3 and the projection gives
  // (2,3,5).
  const KVRMathPoint o = KVRMathLine(Pt(DisplayCentre(E::Frame)), n).Project(plane.GetOrigin());
  MakeAxisSystem(KVRMathAxis(o, plane.GetFirstDirection(), plane.GetSecondDirection(), n));
  _AxisSystemTTRS = nullptr;
  GetAxisSystemPlaneTTRS(3, _AxisSystemTTRS);
  _ConstrainedDOFText = KVRUnicodeString(u"[z,u,v]");
}

// The classes of the first two compartments decide the origin and the normal w. The x axis is the
// frame's direction in each case, which is why the TTRS is requested for direction 1 at the end.
void KVRTPSDRFServicesImpl::BuildPrismaticAxisSystem() {
  const int c1 = InvarianceClass(E::Box1), c2 = InvarianceClass(E::Box2);
  const KVRMathLine &LF = MRGELine(E::Frame), &L1 = MRGELine(E::Box1), &L2 = MRGELine(E::Box2);
  const KVRMathPlane &G1 = MRGEPlane(E::Box1), &G2 = MRGEPlane(E::Box2);
  const KVRMathPoint CF = Pt(DisplayCentre(E::Frame));
  KVRMathPoint o;
  KVRMathVector w;
  if (c1 == Prismatic || (c1 == Cylindrical && c2 == Prismatic)) {
    o = LF.Project(CF);
    w = Vec(MRGENormal(E::Frame));
  } else if (c1 == Cylindrical && c2 == Cylindrical) {
    // Two parallel cylinders: the origin goes on the first axis, and w is the normal of the plane
    // that holds both.
    o = L1.Project(CF);
    w = NormalOf(L1.GetOrigin(), L2.GetOrigin(), MidPoint(L1));
  } else if (c1 == Cylindrical && c2 == Planar) {
    // The cylinder's axis is dropped onto the plane, so the origin lies in the plane. An axis
    // along x through (0,2,5) over the plane z = 0 becomes the line y = 2, z = 0, and the centre
    // (3,4,6) then gives (3,2,0).
    o = ProjectedLine(L1, G2).Project(CF);
    w = Vec(MRGENormal(E::Box2));
  } else if (c1 == Planar && c2 == Cylindrical) {
    o = ProjectedLine(L2, G1).Project(CF);
    w = Vec(MRGENormal(E::Box1));
  } else if (c1 == Planar && c2 == Planar) {
    // The common line of the two planes is the direction of sliding, and the first plane gives the
    // normal.
    KVRMathLine l12;
    G1.Intersect(G2, l12);
    o = l12.Project(CF);
    w = Vec(MRGENormal(E::Box1));
  } else if (c1 == Planar && c2 == Prismatic) {
    o = ProjectedLine(LF, G1).Project(CF);
    w = Vec(MRGENormal(E::Box1));
  }
  const KVRMathVector x = Vec(*MRGEDirection(E::Frame));
  MakeAxisSystem(KVRMathAxis(o, x, x ^ w, w));
  SetPrismaticAxisSystemTTRS(1);
}

// The frame's direction becomes z, and the text and TTRS are set for direction 3. The compartments
// are needed only to place the origin along that axis.
void KVRTPSDRFServicesImpl::BuildRevoluteAxisSystem() {
  const int c1 = InvarianceClass(E::Box1), c2 = InvarianceClass(E::Box2);
  const KVRMathLine &LF = MRGELine(E::Frame), &L1 = MRGELine(E::Box1), &L2 = MRGELine(E::Box2);
  const KVRMathPlane &G1 = MRGEPlane(E::Box1), &G2 = MRGEPlane(E::Box2);
  KVRMathPoint o;
  // The origin is the point that stops sliding along the axis: a sphere's point, the meeting of an
  // axis and a plane, or the display centre of a revolute compartment projected on the frame's
  // line. A cylinder axis along z through (2,3,0) and the plane z = 5 meet at (2,3,5).
  if (c1 == Revolute)
    o = LF.Project(Pt(DisplayCentre(E::Box1)));
  else if (c1 == Cylindrical && c2 == Revolute)
    o = LF.Project(Pt(DisplayCentre(E::Box2)));
  else if (c1 == Cylindrical && c2 == Spherical)
    o = Pt(*MRGEPoint(E::Box2));
  else if (c1 == Cylindrical && c2 == Planar)
    IntersectPlaneLine(G2, L1, o);
  else if (c1 == Spherical &&
           (c2 == Spherical || c2 == Cylindrical || c2 == Planar || c2 == Revolute))
    o = Pt(*MRGEPoint(E::Box1));
  else if (c1 == Planar && c2 == Spherical)
    o = G1.Project(Pt(*MRGEPoint(E::Box2)));
  else if (c1 == Planar && (c2 == Cylindrical || c2 == Revolute))
    IntersectPlaneLine(G1, L2, o);
  const KVRMathVector z = Vec(*MRGEDirection(E::Frame));
  KVRMathVector x, y;
  KVRMathPlane(o, z).GetDirections(x, y);
  MakeAxisSystem(KVRMathAxis(o, x, y, z));
  SetRevoluteAxisSystemTTRS(3);
}

// The classes of the first two compartments and of the pair choose the branch. Where the pair is
// revolute or prismatic, one rotation or one translation is still open and the third compartment
// settles it. Most branches set y and z and leave x to Complete. The order of the compartments
// counts: the first gives the main direction.
void KVRTPSDRFServicesImpl::BuildComplexAxisSystem() {
  const int c1 = InvarianceClass(E::Box1), c2 = InvarianceClass(E::Box2),
            c12 = InvarianceClass(E::Boxes12), c3 = InvarianceClass(E::Box3);
  // These values are read for all three compartments before any class is tested, so MRGEPoint and
  // MRGEDirection must return a pointer that can be read whatever the class; the branches then use
  // only some of them.
  const KVRMathPoint P1 = Pt(*MRGEPoint(E::Box1)), P2 = Pt(*MRGEPoint(E::Box2)),
                     P3 = Pt(*MRGEPoint(E::Box3));
  const KVRMathLine &L1 = MRGELine(E::Box1), &L2 = MRGELine(E::Box2), &L3 = MRGELine(E::Box3);
  const KVRMathPlane &G1 = MRGEPlane(E::Box1), &G2 = MRGEPlane(E::Box2), &G3 = MRGEPlane(E::Box3);
  const KVRMathVector N1 = Vec(MRGENormal(E::Box1)), N2 = Vec(MRGENormal(E::Box2)),
                      N3 = Vec(MRGENormal(E::Box3));
  const KVRMathVector d1 = Vec(*MRGEDirection(E::Box1)), d2 = Vec(*MRGEDirection(E::Box2)),
                      d3 = Vec(*MRGEDirection(E::Box3)), dF = Vec(*MRGEDirection(E::Frame));
  const KVRMathPoint CF = Pt(DisplayCentre(E::Frame));
  const KVRMathPoint P0 = G1.Project(KVRMathPoint());
  KVRMathPoint A, B;
  IntersectPlaneLine(G1, L2, A);
  IntersectPlaneLine(G2, L1, B);
  auto par = [](const KVRMathVector& a, const KVRMathVector& b) { return a.IsParallel(b) != 0; };
  const bool c3PrismOrComplex = c3 == Prismatic || c3 == Complex;
  AxisDraft a;
  // Drops what a branch has already set, so that Complete returns the default axis instead of an
  // origin with unsettled directions.
  auto fallBack = [&] { a = AxisDraft(); };

  if (c1 == Spherical && c2 == Spherical && c12 == Revolute) {
    // The two points fix x, and the third compartment stops the rotation about it. With P1 =
    // (0,0,0), P2 = (4,0,0) and a third plane of normal (0,0,1), x is (1,0,0), y is x ^ N3 =
    // (0,-1,0), and Complete makes z = (0,0,-1).
    const KVRMathLine p12(P1, P2);
    const KVRMathVector x = p12.GetDirection();
    a.SetO(P1);
    a.SetX(x);
    if (c3 == Spherical)
      a.SetZ(NormalOf(P1, P2, P3));
    else if (c3 == Cylindrical)
      a.SetY(x ^ d3);
    else if (c3 == Planar)
      a.SetY(CrossOr(x, N3, G3));
    else if (c3PrismOrComplex)
      a.SetY(MatchLines(p12, L3, false) ? CrossOr(x, N3, G3) : x ^ d3);
    else if (c3 == Revolute)
      a.SetY(MatchLines(p12, L3, false) ? NormalOf(P1, L3.GetOrigin(), MidPoint(L3)) : x ^ d3);
    else
      fallBack();
  } else if (c1 == Spherical && c2 == Cylindrical && c12 == Revolute) {
    a.SetO(P1);
    a.SetZ(d2);
    // Rotation about d2 is still open. The third compartment's direction settles it unless it is
    // parallel to d2; then its normal, or the plane through P1 and its line, is used.
    if (c3 == Spherical)
      a.SetY(KVRMathLine(P1, P3).GetDirection() ^ d2);
    else if (c3 == Cylindrical)
      a.SetY(d3 ^ d2);
    else if (c3 == Planar)
      a.SetY(CrossOr(N3, d2, G3));
    else if (c3PrismOrComplex)
      a.SetY(par(d2, d3) ? CrossOr(d2, N3, G3) : d2 ^ d3);
    else if (c3 == Revolute)
      a.SetY(par(d2, d3) ? NormalOf(P1, L3.GetOrigin(), MidPoint(L3)) : d2 ^ d3);
    else
      fallBack();
  } else if (c1 == Spherical && (c2 == Cylindrical || c2 == Revolute) && c12 == Complex) {
    a.SetO(P1);
    a.SetZ(d2);
    // The point lies off the axis, so the plane through both stops the rotation and the third
    // compartment is not needed.
    a.SetY(NormalOf(P1, L2.GetOrigin(), MidPoint(L2)));
  } else if (c1 == Spherical && c2 == Planar && c12 == Revolute) {
    a.SetO(P1);
    a.SetZ(N2);
    if (c3 == Spherical)
      a.SetY(CrossOr(KVRMathLine(P1, P3).GetDirection(), N2, G2));
    else if (c3 == Cylindrical)
      a.SetY(CrossOr(d3, N2, G2));
    else if (c3 == Planar) {
      // The common line of the two planes lies in the second one, so its direction is
      // perpendicular to z as y has to be.
      KVRMathLine l23;
      G2.Intersect(G3, l23);
      a.SetY(l23.GetDirection());
    } else if (c3PrismOrComplex)
      a.SetY(par(N2, d3) ? CrossOr(N2, N3, G2) : CrossOr(N2, d3, G2));
    else if (c3 == Revolute)
      a.SetY(par(N2, d3) ? NormalOf(P1, L3.GetOrigin(), MidPoint(L3)) : CrossOr(N2, d3, G2));
    else
      fallBack();
  } else if (c1 == Spherical && (c2 == Prismatic || c2 == Complex) && c12 == Complex) {
    a.SetO(P1);
    a.SetZ(d2);
    a.SetY(N2);
  } else if (c1 == Cylindrical && c2 == Spherical && c12 == Revolute) {
    a.SetO(P2);
    a.SetZ(d1);
    if (c3 == Spherical)
      a.SetY(d1 ^ KVRMathLine(P2, P3).GetDirection());
    else if (c3 == Cylindrical)
      a.SetY(d3 ^ d1);
    else if (c3 == Planar)
      a.SetY(CrossOr(N3, d1, G3));
    else if (c3PrismOrComplex)
      a.SetY(par(d1, d3) ? CrossOr(d1, N3, G3) : d1 ^ d3);
    else if (c3 == Revolute)
      a.SetY(par(d1, d3) ? NormalOf(P3, L1.GetOrigin(), MidPoint(L1)) : d1 ^ d3);
    else
      fallBack();
  } else if (c1 == Cylindrical && c2 == Spherical && c12 == Complex) {
    // With the cylinder first, the origin stays on its axis at the foot of the point; with the
    // sphere first, it is the sphere's point. An axis along z through (0,0,0) and the point
    // (3,0,7) give (0,0,7).
    a.SetO(L1.Project(P2));
    a.SetZ(d1);
    a.SetY(NormalOf(P2, L1.GetOrigin(), MidPoint(L1)));
  } else if (c1 == Cylindrical && (c2 == Cylindrical || c2 == Planar) && c12 == Prismatic) {
    // The origin on L1, from the third compartment.
    if (c3 == Spherical || c3 == Revolute)
      a.SetO(L1.Project(P3));
    else if (c3 == Cylindrical) {
      // The third axis is cut by the plane of the first two compartments, then the point is
      // carried to L1. With L1 along x through (0,0,5), the plane z = 0 and a vertical axis
      // through (4,1,0), the cut is (4,1,0) and the origin (4,0,5).
      KVRMathPoint meet;
      if (c2 == Cylindrical)
        IntersectPlaneLine(KVRMathPlane(L1.GetOrigin(), L2.GetOrigin(), MidPoint(L2)), L3, meet);
      else
        IntersectPlaneLine(G2, L3, meet);
      a.SetO(L1.Project(meet));
    } else if (c3 == Planar) {
      KVRMathPoint meet;
      IntersectPlaneLine(G3, L1, meet);
      a.SetO(meet);
    } else if (c3PrismOrComplex)
      a.SetO(L1.Project(CF));
    // Without a third class nothing fixes the place along L1.
    if (c3 == None) {
      fallBack();
    } else {
      a.SetZ(d1);
      a.SetY(c2 == Cylindrical ? NormalOf(L1.GetOrigin(), L2.GetOrigin(), MidPoint(L2)) : N2);
    }
  } else if (c1 == Cylindrical && c2 == Cylindrical && c12 == Complex) {
    const KVRMathVector y = d2 ^ d1;
    KVRMathPoint meet;
    IntersectPlaneLine(KVRMathPlane(KVRMathPoint(), d2, y), L1, meet);
    a.SetO(meet);
    a.SetZ(d1);
    a.SetY(y);
  } else if (c1 == Cylindrical && c2 == Planar && c12 == Revolute) {
    a.SetO(B);
    a.SetZ(d1);
    if (c3 == Spherical)
      a.SetY(d1 ^ KVRMathLine(B, P3).GetDirection());
    else if (c3 == Cylindrical)
      a.SetY(d1 ^ d3);
    else if (c3 == Planar || c3PrismOrComplex)
      a.SetY(c3 == Planar || par(d1, d3) ? CrossOr(d1, N3, G3) : d1 ^ d3);
    else if (c3 == Revolute)
      a.SetY(par(d1, d3) ? NormalOf(L1.GetOrigin(), L3.GetOrigin(), MidPoint(L3)) : d1 ^ d3);
    else
      fallBack();
  } else if (c1 == Cylindrical && c2 == Planar && c12 == Complex) {
    a.SetO(B);
    a.SetZ(d1);
    a.SetY(CrossOr(N2, d1, G2));
  } else if (c1 == Cylindrical && c2 == Prismatic && c12 == Complex) {
    a.SetO(L1.Project(CF));
    a.SetZ(d1);
    a.SetY(par(d1, d3) ? CrossOr(d1, N3, G3) : d1 ^ d3);
  } else if (c1 == Cylindrical && c2 == Revolute && c12 == Complex) {
    a.SetO(L1.Project(P2));
    a.SetZ(d1);
    a.SetY(par(d1, d2) ? NormalOf(L1.GetOrigin(), L2.GetOrigin(), MidPoint(L2)) : d1 ^ d2);
  } else if (c1 == Cylindrical && c2 == Complex && c12 == Complex) {
    a.SetO(L1.Project(CF));
    a.SetZ(d1);
    a.SetY(par(d1, d2) ? CrossOr(d1, N2, G2) : d1 ^ d2);
  } else if (c1 == Planar && c2 == Spherical && c12 == Revolute) {
    a.SetO(P0);
    a.SetZ(N1);
    if (c3 == Spherical)
      a.SetY(CrossOr(KVRMathLine(P2, P3).GetDirection(), N1, G1));
    else if (c3 == Cylindrical)
      a.SetY(CrossOr(N1, d3, G1));
    else if (c3 == Planar)
      a.SetY(CrossOr(N1, N3, G1));
    else if (c3PrismOrComplex)
      a.SetY(par(N1, d3) ? CrossOr(N1, N3, G1) : CrossOr(N1, d3, G1));
    else if (c3 == Revolute)
      a.SetY(par(N1, d3) ? NormalOf(P2, L3.GetOrigin(), MidPoint(L3)) : CrossOr(N1, d3, G1));
    else
      fallBack();
  } else if (c1 == Planar && c2 == Cylindrical && c12 == Prismatic) {
    // The plane comes first here, so the origin is sought on the projection of the axis in that
    // plane, not on the axis itself.
    const KVRMathLine L2p = ProjectedLine(L2, G1);
    if (c3 == Spherical || c3 == Revolute)
      a.SetO(G1.Project(L2.Project(P3)));
    else if (c3 == Cylindrical) {
      KVRMathPoint meet;
      IntersectPlaneLine(G1, L3, meet);
      a.SetO(L2p.Project(meet));
    } else if (c3 == Planar) {
      KVRMathPoint meet;
      IntersectPlaneLine(G3, L2p, meet);
      a.SetO(meet);
    } else if (c3PrismOrComplex)
      a.SetO(L2p.Project(CF));
    if (c3 == None) {
      fallBack();
    } else {
      a.SetZ(N1);
      a.SetY(d2);
    }
  } else if (c1 == Planar && c2 == Cylindrical && c12 == Revolute) {
    a.SetO(A);
    a.SetZ(N1);
    if (c3 == Spherical)
      a.SetY(CrossOr(N1, KVRMathLine(A, P3).GetDirection(), G1));
    else if (c3 == Cylindrical)
      a.SetY(CrossOr(N1, d3, G1));
    else if (c3 == Planar)
      a.SetY(CrossOr(N1, N3, G1));
    else if (c3PrismOrComplex)
      a.SetY(par(N1, d3) ? CrossOr(N1, N3, G1) : CrossOr(N1, d3, G1));
    else if (c3 == Revolute)
      a.SetY(par(N1, d3) ? NormalOf(L2.GetOrigin(), L3.GetOrigin(), MidPoint(L3))
                         : CrossOr(N1, d3, G1));
    else
      fallBack();
  } else if (c1 == Planar && (c2 == Cylindrical || c2 == Revolute) && c12 == Complex) {
    a.SetO(A);
    a.SetZ(N1);
    a.SetY(CrossOr(N1, d2, G1));
  } else if (c1 == Planar && c2 == Planar && c12 == Prismatic) {
    KVRMathLine l12;
    G1.Intersect(G2, l12);
    if (c3 == Spherical || c3 == Revolute)
      a.SetO(l12.Project(P3));
    else if (c3 == Cylindrical) {
      KVRMathPoint meet;
      if (l12.Intersect(KVRMathLine(l12.GetOrigin(), l12.GetDirection() ^ d3), meet) != 1)
        meet = KVRMathPoint();
      a.SetO(meet);
    } else if (c3 == Planar) {
      // The origin is the common point of three planes: z = 0 and y = 0 meet along the x axis, and
      // x = 4 cuts it at (4,0,0).
      KVRMathPoint meet;
      IntersectPlaneLine(G3, l12, meet);
      a.SetO(meet);
    } else if (c3PrismOrComplex)
      a.SetO(l12.Project(CF));
    if (c3 == None) {
      fallBack();
    } else {
      a.SetZ(N1);
      a.SetY(CrossOr(N1, N2, G1));
    }
  } else if (c1 == Planar && c2 == Prismatic && c12 == Complex) {
    a.SetO(A);
    a.SetZ(N1);
    a.SetY(CrossOr(N1, N2, G1));
  } else if (c1 == Planar && c2 == Complex && c12 == Complex) {
    a.SetO(G1.Project(CF));
    a.SetZ(N1);
    a.SetY(par(N1, d3) ? CrossOr(N1, N3, G1) : CrossOr(N1, d3, G1));
  } else if (c1 == Prismatic && c2 != None && c12 == Complex) {
    a.SetO(CF);
    a.SetZ(d1);
    a.SetY(N1);
  } else if (c1 == Revolute && c2 == Spherical && c12 == Complex) {
    a.SetO(P1);
    a.SetZ(d1);
    a.SetY(NormalOf(P2, L1.GetOrigin(), MidPoint(L1)));
  } else if (c1 == Revolute &&
             (c2 == Cylindrical || c2 == Prismatic || c2 == Revolute || c2 == Complex) &&
             c12 == Complex) {
    a.SetO(P1);
    a.SetZ(d1);
    a.SetY(par(d1, d2) ? NormalOf(L1.GetOrigin(), L2.GetOrigin(), MidPoint(L2)) : d1 ^ d2);
  } else if (c1 == Revolute && c2 == Planar && c12 == Complex) {
    a.SetO(P1);
    a.SetZ(d1);
    a.SetY(CrossOr(N2, d2, G2));
  } else if (c1 == Complex) {
    // A complex first compartment supplies both directions itself, so the other classes are not
    // tested.
    a.SetO(CF);
    a.SetZ(d1);
    a.SetY(N1);
  }
  (void)dF;
  // A combination that matched no branch arrives here with an untouched draft, and a default axis
  // system is still created.
  MakeAxisSystem(a.Complete());
  SetComplexAxisSystemTTRS();
}

// The flag is raised first so that the Set methods store a TTRS as well as the text, and the old
// axis system is dropped so that the return value reflects this build alone. The result depends
// only on _AxisSystem: an error raised after its creation still gives S_OK, while an unsupported
// class gives E_FAIL.
HRESULT KVRTPSDRFServicesImpl::BuildAxisSystem(KVRBaseUnknown* iDisplayTarget) {
  _AxisSystemUpdate = 1;
  _AxisSystem = nullptr;
  ComputeFrameGeometry();
  if (_FrameTTRS && _AxisSystemFactory) {
    try {
      switch (InvarianceClass(E::Frame)) {
      case Spherical:
        BuildSphericalAxisSystem();
        break;
      case Cylindrical:
        BuildCylindricalAxisSystem();
        break;
      case Planar:
        BuildPlanarAxisSystem();
        break;
      case Prismatic:
        BuildPrismaticAxisSystem();
        break;
      case Revolute:
        BuildRevoluteAxisSystem();
        break;
      case Complex:
        BuildComplexAxisSystem();
        break;
      default:
        break;
      }
    } catch (const KVRError&) {
      // A construction that the mathematics or the factory refuses ends where it stood.
      KVRError::KVRCleanLastError();
    }
  }
  // Reached after a caught error too, so the flag does not stay raised when a construction fails.
  _AxisSystemUpdate = 0;
  WriteAxisSystemAttribute();
  // Needs the outcome of the build, and runs whether or not an axis system was made.
  ComputeDegreesOfFreedomOptions(iDisplayTarget);
  return _AxisSystem ? S_OK : E_FAIL;
}
