#include "ttrs/KVRTTRSUtility.h"

#include "ttrs/TTRS.h"

#include <cmath>
#include <optional>

namespace {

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

HRESULT KVRTTRSUtility::GetTTRSLocalAxisForPinHoleTTRS(KVRITTRS* iTTRS, KVRMathPlane& oPlane) {
  auto* ttrs = dynamic_cast<kvrhost::TTRS*>(iTTRS ? iTTRS->GetImpl() : nullptr);
  if (!ttrs || ttrs->IsNull())
    return E_FAIL;
  const std::vector<kvrhost::TTRSElement> elements = ElementsOf(ttrs);
  if (elements.size() != 2)
    return E_FAIL;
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
  axis.Normalize();
  const KVRMathVector normal = plane->plane.GetNormal();
  if ((axis ^ normal).Norm() > 1e-6)
    return E_FAIL;
  KVRMathPoint centre;
  if (plane->plane.Intersect(cylinder->line, centre) != 1)
    return E_FAIL;
  KVRMathVector first, second;
  plane->plane.GetDirections(first, second);
  oPlane = KVRMathPlane(centre, first, second);
  return S_OK;
}
