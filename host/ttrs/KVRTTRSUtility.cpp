/*
 * Compares the geometry under the members of a TTRS and derives the axis plane of a pin-hole TTRS.
 * For the comparisons, CellOf brings each member down to one cell; GenderOf then turns the cell
 * into a kind code, or AllSameSize reads a size from it with the measure that the public test
 * supplies. The pin-hole query does not use cells: it works on the class, line and plane stored in
 * the elements of the TTRS's direct components.
 */
#include "ttrs/KVRTTRSUtility.h"

#include "geometry/Edge.h"
#include "geometry/Face.h"
#include "geometry/KVRCircle.h"
#include "geometry/KVRCylinder.h"
#include "geometry/KVRPlane.h"
#include "geometry/KVRSphere.h"
#include "geometry/KVRTorus.h"
#include "ttrs/SupportRGE.h"
#include "ttrs/TTRS.h"

#include <cmath>
#include <functional>
#include <optional>

namespace {

using kvrhost::Cell;

constexpr double kSameSize = 1e-6;

// The cell a member stands on: an RGE's support, or the first cell of a TTRS's first RGE.
Cell* CellOf(KVRBaseUnknown* iMember, int iDepth = 0) {
  // The depth limit ends the descent if a composition leads back to itself. Depths 0 to 16 are
  // read; beyond that the member has no cell.
  if (!iMember || iDepth > 16)
    return nullptr;
  KVRBaseUnknown* object = iMember->GetImpl();
  if (auto* support = dynamic_cast<kvrhost::SupportRGE*>(object))
    return Cell::Of(support->Support());
  if (auto* rge = dynamic_cast<kvrhost::RGE*>(object))
    return Cell::Of(rge->SupportFace());
  if (auto* ttrs = dynamic_cast<kvrhost::TTRS*>(object)) {
    const auto components = ttrs->Components();
    // Only the first component is followed, so a composed TTRS is compared by the first element at
    // the bottom of its tree.
    return components.empty() ? nullptr : CellOf(components.front().get(), iDepth + 1);
  }
  return nullptr;
}

// The kind of a member's geometry (0 none) and its size under a measure.
int GenderOf(KVRBaseUnknown* iMember) {
  // The codes serve only to be compared with each other. 1 to 4 are the named surfaces and 6 is a
  // circular edge; 5, 7 and 8 gather the remaining surfaces, edges and cells, so two surfaces of
  // different further kinds still share code 5.
  Cell* cell = CellOf(iMember);
  if (auto* face = dynamic_cast<kvrhost::Face*>(cell)) {
    KVRSurface_var surface = face->GetSurface();
    if (KVRPlane_var(surface))
      return 1;
    if (KVRCylinder_var(surface))
      return 2;
    if (KVRSphere_var(surface))
      return 3;
    if (KVRTorus_var(surface))
      return 4;
    return surface ? 5 : 0;
  }
  if (auto* edge = dynamic_cast<kvrhost::Edge*>(cell))
    return KVRCircle_var(edge->GetCurve()) ? 6 : 7;
  return cell ? 8 : 0;
}

using Measure = std::function<std::optional<double>(Cell*)>;

KVRBoolean AllSameSize(const KVRListValKVRBaseUnknown_var& iMembers, const Measure& iMeasure) {
  if (iMembers.Size() < 1)
    return 0;
  std::optional<double> first;
  for (int i = 1; i <= iMembers.Size(); ++i) {
    // The cell may be null here, so a measure has to accept null and answer nullopt, which makes
    // the whole answer 0.
    const std::optional<double> size = iMeasure(CellOf(iMembers[i].get()));
    if (!size)
      return 0;
    // Each size is compared with the first, not with the one before, so small steps cannot add up:
    // 10, 10.0000008 and 10.0000016 answer 0 at the third.
    if (!first)
      first = size;
    else if (std::fabs(*first - *size) > kSameSize)
      return 0;
  }
  return 1;
}

// Builds a measure for faces on surfaces of type S. The conversion to KVRHandler<S> is the type
// test: it leaves a null handler for another surface or for no face, so iRead only ever gets a
// real surface.
template <class S, class F> Measure OfSurface(F iRead) {
  return [iRead](Cell* iCell) -> std::optional<double> {
    auto* face = dynamic_cast<kvrhost::Face*>(iCell);
    KVRHandler<S> surface = face ? face->GetSurface() : KVRSurface_var();
    if (!surface)
      return std::nullopt;
    return iRead(surface.get());
  };
}

// The elements of the TTRS's RGE, through its TTRS for a TTRS of TTRS (one level each way).
std::vector<kvrhost::TTRSElement> ElementsOf(kvrhost::TTRS* iTTRS) {
  std::vector<kvrhost::TTRSElement> elements;
  for (kvrhost::RGE* rge : iTTRS->ComponentRGE())
    elements.push_back(rge->Element());
  for (kvrhost::TTRS* component : iTTRS->ComponentTTRS())
    elements.push_back(component->Element());
  return elements;
}

} // namespace

KVRBoolean KVRTTRSUtility::AreSameGender(const KVRListValKVRBaseUnknown_var& iMembers) {
  if (iMembers.Size() < 1)
    return 0;
  const int first = GenderOf(iMembers[1].get());
  // A first member without geometry ends the test here. A later one has code 0, which differs from
  // first and fails in the loop.
  if (first == 0)
    return 0;
  for (int i = 2; i <= iMembers.Size(); ++i)
    if (GenderOf(iMembers[i].get()) != first)
      return 0;
  return 1;
}

KVRBoolean KVRTTRSUtility::AreSpheresWithSameRadius(const KVRListValKVRBaseUnknown_var& iMembers) {
  return AllSameSize(iMembers, OfSurface<KVRSphere>([](KVRSphere* s) { return s->GetRadius(); }));
}

KVRBoolean
KVRTTRSUtility::AreCylindersWithSameDiameter(const KVRListValKVRBaseUnknown_var& iMembers) {
  return AllSameSize(iMembers,
                     OfSurface<KVRCylinder>([](KVRCylinder* c) { return 2 * c->GetRadius(); }));
}

KVRBoolean KVRTTRSUtility::AreCirclesWithSameDiameter(const KVRListValKVRBaseUnknown_var& iMembers) {
  // A circle is the curve of an edge, not the surface of a face, so OfSurface cannot serve and the
  // measure is written out.
  return AllSameSize(iMembers, [](Cell* iCell) -> std::optional<double> {
    auto* edge = dynamic_cast<kvrhost::Edge*>(iCell);
    KVRCircle_var circle = edge ? KVRCircle_var(edge->GetCurve()) : KVRCircle_var();
    if (!circle)
      return std::nullopt;
    return 2 * circle->GetRadius();
  });
}

KVRBoolean KVRTTRSUtility::AreToriWithSameHighDiameter(const KVRListValKVRBaseUnknown_var& iMembers,
                                                       int) {
  return AllSameSize(iMembers,
                     OfSurface<KVRTorus>([](KVRTorus* t) { return 2 * t->GetMajorRadius(); }));
}

KVRBoolean
KVRTTRSUtility::AreToriWithSameMinorDiameter(const KVRListValKVRBaseUnknown_var& iMembers, int) {
  return AllSameSize(iMembers,
                     OfSurface<KVRTorus>([](KVRTorus* t) { return 2 * t->GetMinorRadius(); }));
}

HRESULT KVRTTRSUtility::GetTTRSLocalAxisForPinHoleTTRS(KVRITTRS* iTTRS, KVRMathPlane& oPlane) {
  auto* ttrs = dynamic_cast<kvrhost::TTRS*>(iTTRS ? iTTRS->GetImpl() : nullptr);
  if (!ttrs || ttrs->IsNull())
    return E_FAIL;
  const std::vector<kvrhost::TTRSElement> elements = ElementsOf(ttrs);
  // With exactly two elements, finding both a plane and a cylinder below means there is one of
  // each. Two planes would leave cylinder null.
  if (elements.size() != 2)
    return E_FAIL;
  // Both pointers refer into elements, which must stay alive and unchanged until the end of the
  // method.
  const kvrhost::TTRSElement* plane = nullptr;
  const kvrhost::TTRSElement* cylinder = nullptr;
  for (const kvrhost::TTRSElement& element : elements) {
    if (element.cls == KVRMmrPlanar)
      plane = &element;
    else if (element.cls == KVRMmrCylindrical)
      cylinder = &element;
  }
  if (!plane || !cylinder)
    return E_FAIL;
  KVRMathVector axis = cylinder->line.GetDirection();
  // The cross product grows with the length of the axis, so the axis is made unit length before it
  // is compared with the fixed limit.
  axis.Normalize();
  const KVRMathVector normal = plane->plane.GetNormal();
  // For unit vectors the norm is the sine of the angle between them: a tilt of 0.001 radian gives
  // about 0.001 and is refused. An axis pointing against the normal gives 0 and passes, so its
  // sense does not matter.
  if ((axis ^ normal).Norm() > 1e-6)
    return E_FAIL;
  KVRMathPoint centre;
  if (plane->plane.Intersect(cylinder->line, centre) != 1)
    return E_FAIL;
  KVRMathVector first, second;
  plane->plane.GetDirections(first, second);
  // The face's own two directions are kept and only the origin moves, so the result is oriented
  // like the face. This is the one write to oPlane, after the last check that can fail.
  oPlane = KVRMathPlane(centre, first, second);
  return S_OK;
}
