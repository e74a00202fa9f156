/*
 * Creates axis systems in the container that this extension belongs to, which it gets through
 * GetImpl. The overload with a point and two vectors completes the axis and passes it to the other
 * one, which logs the call, asks the fault plan and then calls AxisSystem::Make. Both clear the
 * output first, so a failed call leaves no earlier value in it.
 */
#include "geometry/AxisSystemFactory.h"

#include "feature/Container.h"
#include "fixture/CallLog.h"
#include "fixture/FaultPlan.h"
#include "geometry/AxisSystem.h"
#include "om/KVRRegistration.h"

#include <cstdio>
#include <string>

namespace kvrhost {

namespace {

// Adding 0.0 turns a negative zero into a positive one, so the log shows 0 and not -0.
std::string Coordinates(double iX, double iY, double iZ) {
  char text[96];
  std::snprintf(text, sizeof text, "(%g,%g,%g)", iX + 0.0, iY + 0.0, iZ + 0.0);
  return text;
}

std::string Describe(const KVRMathAxis& iAxis) {
  const KVRMathPoint& o = iAxis.GetOrigin();
  std::string text = Coordinates(o.GetX(), o.GetY(), o.GetZ());
  for (int d = 1; d <= 3; ++d) {
    const KVRMathVector v = iAxis.GetDirection(d);
    text += " " + Coordinates(v.GetX(), v.GetY(), v.GetZ());
  }
  return text;
}

} // namespace

HRESULT AxisSystemFactory::CreateAxisSystem(const KVRMathAxis& iAxis,
                                            KVRIMf3DAxisSystem_var& oAxisSystem) {
  oAxisSystem = nullptr;
  // Logged before the faults and checks, so a creation that then fails is in the log too.
  CallLog::Record("CreateAxisSystem " + Describe(iAxis));
  FaultPlan::RaiseIfSet(FaultPoint::AxisSystemFactory);
  if (FaultPlan::IsFailing(FaultPoint::AxisSystemFactory))
    return E_FAIL;
  // If the extended object is no Container, the cast gives null, Make returns null and the call
  // ends in E_FAIL.
  AxisSystem* made = AxisSystem::Make(dynamic_cast<Container*>(GetImpl()), iAxis);
  if (!made)
    return E_FAIL;
  oAxisSystem = static_cast<KVRIMf3DAxisSystem*>(made);
  return S_OK;
}

HRESULT AxisSystemFactory::CreateAxisSystem(const KVRMathPoint* iOrigin, const KVRMathVector* iX,
                                            const KVRMathVector* iY,
                                            KVRIMf3DAxisSystem_var& oAxisSystem) {
  oAxisSystem = nullptr;
  if (!iX || !iY)
    return E_INVALIDARG;
  // A null origin becomes a default point, and the third direction is the cross product of X and
  // Y.
  return CreateAxisSystem(KVRMathAxis(iOrigin ? *iOrigin : KVRMathPoint(), *iX, *iY, *iX ^ *iY),
                          oAxisSystem);
}

} // namespace kvrhost

using kvrhost::AxisSystemFactory;
KVR_IMPLEMENT_CLASS(AxisSystemFactory, DataExtension, "KVRPrtContainer")
KVR_BOA_ENTRY(KVRIMf3DAxisSystemFactory, AxisSystemFactory)
