/*
 * Copies the geometry of one frame element, and the degree-of-freedom masks of an axis system
 * display, out of the implementation classes into plain values. Both functions take a general
 * object pointer and find the concrete class by a dynamic cast, so a wrong kind of object ends in
 * E_INVALIDARG. For an element, the class, line, normal and display centre are copied, while point
 * and direction are optional.
 */
#include "drf/KVRTPSDRFElementGeometry.h"

#include "drf/KVRTPSAxisSystemVisu.h"
#include "drf/KVRTPSDRFServicesImpl.h"

namespace {

void Copy(const KVRTPSDRFPoint& iPoint, double oCoords[3]) {
  oCoords[0] = iPoint.x;
  oCoords[1] = iPoint.y;
  oCoords[2] = iPoint.z;
}

void Copy(const KVRMathPoint& iPoint, double oCoords[3]) {
  oCoords[0] = iPoint.GetX();
  oCoords[1] = iPoint.GetY();
  oCoords[2] = iPoint.GetZ();
}

void Copy(const KVRMathVector& iVector, double oCoords[3]) {
  oCoords[0] = iVector.GetX();
  oCoords[1] = iVector.GetY();
  oCoords[2] = iVector.GetZ();
}

} // namespace

HRESULT KVRTPSDRFGetElementGeometry(KVRBaseUnknown* iServices, int iElement,
                                    KVRTPSDRFElementGeometry* oGeometry) {
  if (!iServices || !oGeometry || iElement < 0 || iElement > 4)
    return E_INVALIDARG;
  // An interface of the services is answered by their forwarder: the object behind it is the
  // implementation.
  const KVRBaseUnknown_var object = MakeBaseUnknownVar(iServices);
  auto* services = dynamic_cast<KVRTPSDRFServicesImpl*>(object.get());
  if (!services)
    return E_INVALIDARG;
  const auto element = static_cast<KVRTPSDRFFrameElement>(iElement);
  // The values are gathered in a local structure, so the caller's one is written only after all of
  // them have been read.
  KVRTPSDRFElementGeometry geometry;
  geometry.invarianceClass = services->InvarianceClass(element);
  const KVRMathLine& line = services->MRGELine(element);
  Copy(line.GetOrigin(), geometry.lineOrigin);
  Copy(line.GetDirection(), geometry.lineDirection);
  Copy(services->MRGENormal(element), geometry.normal);
  Copy(services->DisplayCentre(element), geometry.displayCentre);
  const KVRTPSDRFPoint* point = services->MRGEPoint(element);
  const KVRTPSDRFPoint* direction = services->MRGEDirection(element);
  // Point and direction count only as a pair; if either is missing, neither is copied and the flag
  // is not raised.
  if (point && direction) {
    geometry.hasPointAndDirection = 1;
    Copy(*point, geometry.point);
    Copy(*direction, geometry.direction);
  }
  *oGeometry = geometry;
  return S_OK;
}

HRESULT KVRTPSAxisSystemVisuGetMasks(KVRBaseUnknown* iObject, int* oAvailable,
                                     int* oConstrained) {
  // The cast gives null for a null object too, so one test covers both cases.
  auto* visu = dynamic_cast<KVRTPSAxisSystemVisu*>(iObject);
  if (!visu || !oAvailable || !oConstrained)
    return E_INVALIDARG;
  visu->GetAvailableDegreesOfFreedom(*oAvailable);
  visu->GetConstrainedDegreesOfFreedom(*oConstrained);
  return S_OK;
}
