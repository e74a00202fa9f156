// vantrel-host cgeom [--set-mode] [--thread]: constructed geometry made through the
// constructed-geometry services (component 40) on the TTRS of the sample ISO bracket (a
// 60 × 40 × 10 block with four holes of diameter 10). For each request: the TTRS, the type,
// whether the constructed geometry was created or found, where it went and the element it
// evaluates to. By default the project switch "TPSWJT14CG" is off and the constructed geometry
// goes, named, into the part's geometrical set; --set-mode turns the switch on and puts it in
// the annotation set, where a second request with reuse mode 1 finds the first one. --thread
// threads the first hole full depth and prints its thread characteristics and the three parts
// of its elements thread.
#include "app/Commands.h"
#include "cgeom/KVRIQDMConstructedGeomServices.h"
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/Face.h"
#include "geometry/HoleFeature.h"
#include "tolerancing/ConstructedGeometry.h"
#include "tolerancing/KVRComponentTables.h"
#include "om/KVRIUnknownList.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

// Formats with three decimals, then strips what carries no information: 12.5 is written "12.500"
// and becomes "12.5", while 10 goes from "10.000" through "10." to "10".
std::string Num(double iValue) {
  // Rounding noise of the geometry, such as -3e-17, becomes a plain zero before it is formatted.
  if (std::fabs(iValue) < 5e-10)
    iValue = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", iValue);
  std::string s = text;
  // "%.3f" writes a decimal point for every finite value, and the loop stops there, so zeros of
  // the whole part survive: "100.000" is cut to "100." and then to "100".
  while (s.back() == '0')
    s.pop_back();
  if (s.back() == '.')
    s.pop_back();
  // A small negative value above the noise limit still rounds to nothing: -0.0002 is written
  // "-0.000", stripped to "-0" and returned as "0".
  return s == "-0" ? "0" : s;
}

std::string Point(const KVRMathPoint& iPoint) {
  return "(" + Num(iPoint.GetX()) + ", " + Num(iPoint.GetY()) + ", " + Num(iPoint.GetZ()) + ")";
}

// PrintThread also passes the thread's direction through here, so directions and vectors are
// printed alike.
std::string Vector(const KVRMathVector& iVector) {
  return "(" + Num(iVector.GetX()) + ", " + Num(iVector.GetY()) + ", " + Num(iVector.GetZ()) +
         ")";
}

// Describes what iCG evaluates to at the time of the call. An empty evaluation is reported as "no
// geometry" and is not an error for the caller.
std::string Placement(const kvrhost::ConstructedGeometry* iCG) {
  std::optional<kvrhost::CGGeometry> geometry = iCG->EvaluatedGeometry();
  if (!geometry)
    return "no geometry";
  using Kind = kvrhost::CGGeometry::Kind;
  // One direction member serves as line direction, plane normal and circle or cylinder axis, and
  // the radius is read only for the two round kinds. There is no default branch: a kind without a
  // case falls through to the "?" below.
  switch (geometry->kind) {
  case Kind::Point:
    return "point " + Point(geometry->point);
  case Kind::Line:
    return "line through " + Point(geometry->point) + " along " + Vector(geometry->direction);
  case Kind::Plane:
    return "plane through " + Point(geometry->point) + " normal " + Vector(geometry->direction);
  case Kind::Circle:
    return "circle centre " + Point(geometry->point) + " axis " + Vector(geometry->direction) +
           " radius " + Num(geometry->radius);
  case Kind::Cylinder:
    return "cylinder axis through " + Point(geometry->point) + " along " +
           Vector(geometry->direction) + " radius " + Num(geometry->radius);
  }
  return "?";
}

// The family of an unnamed type.
const char* FamilyWord(KVRQDMCGType iType) {
  // Run uses this word only when the type has no name of its own. Circle has a word here although
  // Run has no creation call for that family.
  switch (KVRQDMCGTypeFamily(iType)) {
  case KVRQDMCGFamily::Point:
    return "point";
  case KVRQDMCGFamily::Axis:
    return "axis";
  case KVRQDMCGFamily::Plane:
    return "plane";
  case KVRQDMCGFamily::Circle:
    return "circle";
  case KVRQDMCGFamily::Cylinder:
    return "cylinder";
  default:
    return "type";
  }
}

// One line of the tour. The type alone decides which creation service Run calls; the label is only
// printed, so two requests may share it.
struct Request {
  const char* label;
  // Not owned, and must stay alive until Run has used it.
  kvrhost::TTRS* ttrs;
  KVRQDMCGType type;
};

// Sends requests to the services and remembers every constructed geometry handed back, so that a
// later request can tell an old object from a new one. One tour must therefore serve all the
// requests that are to be compared. The services and the context are borrowed and must outlive it.
class CGeomTour {
public:
  CGeomTour(KVRIQDMConstructedGeomServices* iServices, KVRBaseUnknown* iContext)
      : _services(iServices), _context(iContext) {}

  // Creates (reuse mode 0) or asks again (reuse mode 1) and prints the outcome.
  void Run(const Request& iRequest, int iReuseMode) {
    KVRITPSCGFeature_var cg;
    unsigned char supported = 0;
    // Stays a failure for a family without a branch below; cg is then empty as well and the
    // request is reported as refused.
    HRESULT hr = E_FAIL;
    KVRITTRS* ttrs = iRequest.ttrs;
    // The creation calls differ in their arguments, which is why each family has its own branch
    // and the HRESULT, the result and the support flag are gathered in shared variables.
    switch (KVRQDMCGTypeFamily(iRequest.type)) {
    case KVRQDMCGFamily::Point:
      hr = _services->CreatePointFromTTRS(ttrs, _context, iRequest.type, cg.OutTyped(), &supported,
                                          iReuseMode);
      break;
    case KVRQDMCGFamily::Axis:
      hr = _services->CreateAxisFromTTRS(ttrs, _context, iRequest.type, cg.OutTyped(), &supported,
                                         iReuseMode);
      break;
    case KVRQDMCGFamily::Plane:
      // The plane call has one more argument before the support flag; it is left null because the
      // tour does not use it.
      hr = _services->CreatePlaneFromTTRS(ttrs, _context, iRequest.type, cg.OutTyped(), nullptr,
                                          &supported, iReuseMode);
      break;
    case KVRQDMCGFamily::Cylinder:
      // This call takes no reuse mode, so iReuseMode changes only the printed line for a cylinder.
      hr = _services->CreateCylinderFromTTRS(ttrs, _context, iRequest.type, cg.OutTyped(),
                                             &supported);
      break;
    default:
      break;
    }
    std::string name = KVRQDMCGTypeName(iRequest.type);
    if (name.empty())
      name = FamilyWord(iRequest.type);
    // Printed before the result is judged, so that a refused request also shows its type and
    // support flag.
    std::printf("%-22s %s %d (%s)%s\n", iRequest.label, name.c_str(),
                static_cast<int>(iRequest.type), supported ? "supported" : "not supported",
                iReuseMode ? ", reuse mode 1" : "");
    // The alias, the father and the evaluated geometry are read from the host's own class, reached
    // through the implementation object. The pointer is null if nothing came back or if the object
    // is of another class.
    auto* model = cg ? dynamic_cast<kvrhost::ConstructedGeometry*>(cg->GetImpl()) : nullptr;
    // A success code without a usable object counts as refused too; the printed code is then the
    // success code itself.
    if (FAILED(hr) || !model) {
      std::printf("  refused (0x%08X)\n", static_cast<unsigned>(hr));
      return;
    }
    // Must be computed before the insertion below, which would make every object look already
    // seen. Both conditions are needed: the object came back earlier in this tour and its
    // post-creation count is above zero.
    const bool found = model->PostCreationCount() > 0 && _seen.count(model);
    _seen.insert(model);
    kvrhost::Feature* father = model->Father();
    std::printf("  %s \"%s\" in %s \"%s\"\n", found ? "found" : "created",
                model->GetAlias().ConvertToUTF8().c_str(),
                father ? father->LateType().c_str() : "no father",
                father ? father->Name().ConvertToUTF8().c_str() : "");
    std::printf("  %s\n", Placement(model).c_str());
  }

private:
  KVRIQDMConstructedGeomServices* _services;
  KVRBaseUnknown* _context;
  // Holds addresses for comparison only. They are not dereferenced and keep no object alive.
  std::set<const kvrhost::ConstructedGeometry*> _seen;
};

} // namespace

// Threads the first hole full depth and makes its elements thread: the thread's
// characteristics and its three parts.
void PrintThread(KVRIQDMConstructedGeomServices* iServices, kvrhost::ModelBuilder& ioBuilder,
                 const kvrhost::PartRef& iPart, kvrhost::TTRS* iHoleTTRS) {
  // Goes from the TTRS to the hole's wall through the support face of its first RGE. With no RGE,
  // or a support that is no Face, the wall is null and is still passed on; the check on the
  // returned feature decides whether to continue.
  std::vector<kvrhost::RGE*> rge = iHoleTTRS->ComponentRGE();
  auto* wall = rge.empty() ? nullptr : dynamic_cast<kvrhost::Face*>(
                                           kvrhost::Cell::Of(rge.front()->SupportFace()));
  kvrhost::HoleFeature* hole = ioBuilder.HoleFeature(iPart, wall, 8);
  if (!hole) {
    std::printf("Thread: no hole feature\n");
    return;
  }
  KVRISpecObject_var made;
  const HRESULT hr = iServices->CreateElementsThreadCG(static_cast<KVRIHole*>(hole), iHoleTTRS,
                                                       iPart.product, made.OutTyped(),
                                                       KVRQDMCGElementsThread, nullptr, 0);
  auto* thread = made ? dynamic_cast<kvrhost::ConstructedGeometry*>(made->GetImpl()) : nullptr;
  // Comes before the result check, so that a refusal is printed under the hole it concerns.
  std::printf("Thread on %s, diameter 8, full depth\n", hole->Name().ConvertToUTF8().c_str());
  if (FAILED(hr) || !thread) {
    std::printf("  elements thread refused (0x%08X)\n", static_cast<unsigned>(hr));
    return;
  }
  kvrhost::Feature* father = thread->Father();
  std::printf("  ElementsThread 26 \"%s\" in %s \"%s\"\n", thread->GetAlias().ConvertToUTF8().c_str(),
              father ? father->LateType().c_str() : "no father",
              father ? father->Name().ConvertToUTF8().c_str() : "");
  // Set to zero so that a size the call leaves unwritten prints as 0.
  double size = 0, depth = 0, second = 0;
  KVRMathPoint middle, origin, end;
  KVRMathDirection direction;
  iServices->GetThreadCharacteristics(thread, iHoleTTRS, &size, &depth, &second, &middle,
                                      &direction, &origin, &end);
  std::printf("  size %s, depth %s, second size %s\n", Num(size).c_str(), Num(depth).c_str(),
              Num(second).c_str());
  std::printf("  origin %s, direction %s, end %s, middle %s\n", Point(origin).c_str(),
              Vector(direction).c_str(), Point(end).c_str(), Point(middle).c_str());
  KVRBaseUnknown_var parts[3];
  thread->GetThreadParts(parts[0].OutTyped(), parts[1].OutTyped(), parts[2].OutTyped());
  for (const KVRBaseUnknown_var& part : parts) {
    // An absent part, or one of another class, is passed over and the remaining ones are still
    // printed.
    auto* cg = part ? dynamic_cast<kvrhost::ConstructedGeometry*>(part->GetImpl()) : nullptr;
    if (!cg)
      continue;
    std::printf("  part %s %d \"%s\"", KVRQDMCGTypeName(cg->Type()), cg->Type(),
                cg->GetAlias().ConvertToUTF8().c_str());
    // Only the first of the part's own TTRS is looked at. Without one, or without a first
    // canonical parameter, the position is left out and the line ends after the alias.
    std::vector<KVRBaseUnknown*> own = cg->OwnTTRS();
    auto* ttrs = own.empty() ? nullptr : dynamic_cast<kvrhost::TTRS*>(own[0]->GetImpl());
    if (ttrs && ttrs->CanonicalParameter(1))
      std::printf(", its TTRS at (%s, %s, %s)", Num(*ttrs->CanonicalParameter(1)).c_str(),
                  Num(*ttrs->CanonicalParameter(2)).c_str(),
                  Num(*ttrs->CanonicalParameter(3)).c_str());
    std::printf("\n");
  }
}

// Returns 2 for an unknown option, 1 if the services or the sample's TTRS are missing, and 0
// otherwise. A refused request or thread is only printed and does not change the exit code.
int RunCGeomCommand(int iArgc, char** iArgv) {
  bool setMode = false;
  bool threaded = false;
  for (int i = 2; i < iArgc; ++i) {
    if (std::strcmp(iArgv[i], "--set-mode") == 0) {
      setMode = true;
    } else if (std::strcmp(iArgv[i], "--thread") == 0) {
      threaded = true;
    } else {
      std::fprintf(stderr, "usage: vantrel-host cgeom [--set-mode] [--thread]\n");
      return 2;
    }
  }
  KVRIQDMConstructedGeomServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(40, services.Out())) || !services) {
    std::fprintf(stderr, "vantrel-host: no constructed-geometry services component\n");
    return 1;
  }
  // A named local, so that it lives through all the requests and the final listing; a temporary
  // would be destroyed at the end of this statement. It is set up before the sample is built.
  kvrhost::ScopedProjectSwitch mode("TPSWJT14CG", 14, setMode);
  kvrhost::ModelBuilder builder;
  kvrhost::ModelBuilder::Sample sample = builder.SampleModel();
  // Indices 0 to 7 are read below, hence the minimum of eight entries. Their order in the list
  // gives each one its meaning here, so a change in the order of the sample set would mislabel the
  // requests.
  KVRITTRSList_var list;
  if (FAILED(static_cast<KVRIQDMSet*>(sample.isoSet)->GetTTRSList(list.OutTyped())) || !list ||
      list->Size() < 8) {
    std::fprintf(stderr, "vantrel-host: the sample set has not its TTRS\n");
    return 1;
  }
  // The handle ends with the lambda and the bare pointer it returns holds no reference: the TTRS
  // must be kept alive by the sample.
  auto ttrs = [&](int iIndex) {
    KVRITTRS_var item = list->At(iIndex);
    return item ? dynamic_cast<kvrhost::TTRS*>(item->GetImpl()) : nullptr;
  };
  kvrhost::TTRS* a = ttrs(0);
  kvrhost::TTRS* b = ttrs(1);
  kvrhost::TTRS* c = ttrs(2);
  kvrhost::TTRS* pattern = ttrs(3);
  kvrhost::TTRS* top = ttrs(4);
  kvrhost::TTRS* hole = ttrs(5);
  kvrhost::TTRS* ab = ttrs(6);
  kvrhost::TTRS* frame = ttrs(7);
  // None of the eight entries is used for the pair of opposite faces, so it is combined here for
  // the median-plane request.
  kvrhost::TTRS* topAndBottom = kvrhost::TTRSBuilder::Combine(sample.isoSet, top, a);

  std::printf("Constructed geometry of the sample ISO bracket, %s mode\n",
              setMode ? "annotation-set" : "geometrical-set");
  CGeomTour tour(services, sample.isoPart.product);
  // The same TTRS appears under several types, for example Hole.1 as an axis and as a cylinder.
  // The last row asks for a cylindrical axis on the top face, a pair that does not match in shape,
  // and goes through the same path as the others.
  const Request requests[] = {
      {"A (Bottom)", a, KVRQDMCGPlane},
      {"B (Left)", b, KVRQDMCGPlane},
      {"C (Front)", c, KVRQDMCGPlane},
      {"A+B", ab, KVRQDMCGIntersectingAxis},
      {"frame (A+B)+C", frame, KVRQDMCGIntersectingPoint},
      {"Hole.1", hole, KVRQDMCGCylindricalAxis},
      {"Hole.1", hole, KVRQDMCGCylinder},
      {"hole pattern", pattern, KVRQDMCGCirclingCylinder},
      {"hole pattern", pattern, KVRQDMCGPassingPlane},
      {"Top+Bottom", topAndBottom, KVRQDMCGMedianPlane},
      {"Top", top, KVRQDMCGCylindricalAxis},
  };
  for (const Request& request : requests)
    tour.Run(request, 0);
  std::printf("Asked again%s\n",
              setMode ? "" : " (geometrical-set mode hands no found constructed geometry back)");
  // Repeats the TTRS and type of the sixth request. It has to use the same tour, whose record of
  // seen objects lets the line say "found".
  tour.Run(Request{"Hole.1", hole, KVRQDMCGCylindricalAxis}, 1);

  // Done after the tour, so that the requests above work on the hole before it is threaded, and
  // before the listing, which is then taken with the thread already made.
  if (threaded)
    PrintThread(services, builder, sample.isoPart, hole);

  KVRIUnknownList_var all;
  const HRESULT listed = services->GetAllCGs(all.OutTyped(), nullptr);
  std::printf("GetAllCGs: 0x%08X, %d constructed geometries\n", static_cast<unsigned>(listed),
              all ? all->Size() : 0);
  return 0;
}
