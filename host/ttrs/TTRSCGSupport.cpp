/*
 * Gives a TTRS an origin and two directions. The first component RGE whose support is an axis
 * system, directly or through a connector, decides the answer; failing that, the frame comes from
 * the plane of the TTRS's computed element.
 */
#include "ttrs/TTRSCGSupport.h"

#include "drafting/DraftingConnector.h"
#include "geometry/AxisSystem.h"
#include "om/KVRRegistration.h"
#include "ttrs/TTRS.h"

namespace kvrhost {

HRESULT TTRSCGSupport::GetAxis(KVRMathPoint& oOrigin, KVRMathVector& oFirst,
                               KVRMathVector& oSecond) {
  auto* ttrs = dynamic_cast<TTRS*>(GetImpl());
  if (!ttrs || ttrs->IsNull())
    return E_FAIL;
  for (RGE* rge : ttrs->ComponentRGE()) {
    KVRBaseUnknown_var support;
    rge->GetSupport(support);
    KVRBaseUnknown* object = support ? support->GetImpl() : nullptr;
    // A connector stands for the feature it points at.
    if (auto* connector = dynamic_cast<DraftingConnector*>(object)) {
      KVRBaseUnknown_var pointed;
      connector->GetPointedObject(pointed.OutTyped());
      // A connector that points at nothing leaves object null, so the cast below fails and the
      // loop goes on to the next RGE.
      object = pointed ? pointed->GetImpl() : nullptr;
    }
    if (auto* axisSystem = dynamic_cast<AxisSystem*>(object)) {
      const KVRMathAxis& axis = axisSystem->Axis();
      oOrigin = axis.GetOrigin();
      oFirst = axis.GetFirstDirection();
      oSecond = axis.GetSecondDirection();
      oFirst.Normalize();
      oSecond.Normalize();
      return S_OK;
    }
  }
  const TTRSElement element = ttrs->Element();
  // An element without a class has no frame to offer; the outputs are still unwritten here.
  if (element.cls == KVRMmrNoClass)
    return E_FAIL;
  oOrigin = element.plane.GetOrigin();
  element.plane.GetDirections(oFirst, oSecond);
  return S_OK;
}

} // namespace kvrhost

using kvrhost::TTRSCGSupport;
KVR_IMPLEMENT_CLASS(TTRSCGSupport, DataExtension, "KVRMmrTTRS")
KVR_BOA_ENTRY(KVRITTRSCGSupport, TTRSCGSupport)
