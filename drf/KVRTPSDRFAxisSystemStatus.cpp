// Whether the axis system tied to the frame agrees with it: its existence, the direction the
// frame's reference geometry follows as its class requires, and the compartments' datums.
#include "drf/KVRTPSDRFServicesImpl.h"

#include "feature/KVRISpecAttrAccess.h"
#include "math/KVRMathConstants.h"
#include "om/KVRIUnknownList.h"
#include "services/KVRIQDMServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/KVRTTRSGeometryServices.h"

#include <string>

namespace {

// Decides whether the stored axis system still fits the frame and which freedoms it then
// constrains. GetAxisSystemStatus recomputes the geometry, reads the attribute if no axis system
// is held, and runs the Check method of the frame's class, over the directions where there are
// several, until one reports status 1. FailCheck turns a mismatch into status 4 with a rule key.
// SetReferenceFrameTTRS starts from a new reference instead: it resolves the axis system and
// raises _AxisSystemUpdate, so that a successful check also stores the matching TTRS.
constexpr int kQDMGeneralServices = 56;
// The order counts: ConstrainedText uses the value less one as a row of the table, and the values
// are compared with what InvarianceClass returns.
enum Class { Spherical, Cylindrical, Planar, Prismatic, Revolute, Complex, None };

// The constrained degrees of freedom of a matched frame, by class (cylindrical to revolute)
// and direction.
const char16_t* const kConstrainedTexts[4][3] = {
    {u"[y,z,v,w]", u"[x,z,u,w]", u"[x,y,u,v]"},
    {u"[x,v,w]", u"[y,u,w]", u"[z,u,v]"},
    {u"[y,z,u,v,w]", u"[x,z,u,v,w]", u"[x,y,u,v,w]"},
    {u"[x,y,z,v,w]", u"[x,y,z,u,w]", u"[x,y,z,u,v]"},
};

// The class must be from 1 to 4 and the direction from 1 to 3, as neither is tested. Planar is 2,
// so direction 3 reads row 1, column 2: [z,u,v].
KVRUnicodeString ConstrainedText(int iClass, int iDirection) {
  return KVRUnicodeString(kConstrainedTexts[iClass - 1][iDirection - 1]);
}

} // namespace

// The key is the stem followed by the standard in force, so each stem needs one rule text ending
// in ISO and one in ASME.
void KVRTPSDRFServicesImpl::FailCheck(const char* iStem, unsigned int* oStatus,
                                      KVRString& oRuleKey) {
  *oStatus = 4;
  oRuleKey = KVRString(std::string(iStem) + (IsISOStandard() ? "ISO" : "ASME"));
}

// The return value is S_OK even on a mismatch; the verdict is in oStatus. A later direction that
// matches sets the status back to 1 without clearing oRuleKey, so the key counts only with status
// 4.
HRESULT KVRTPSDRFServicesImpl::GetAxisSystemStatus(unsigned int* oStatus, KVRString& oRuleKey,
                                                   KVRUnicodeString& oText) {
  unsigned int status = 1;
  ComputeFrameGeometry();
  _ConstrainedDOFText = KVRUnicodeString();
  // Comes before the test of the reference, because reading the attribute can supply the reference
  // as well as the axis system.
  if (!_AxisSystem)
    ReadAxisSystemAttribute();
  // No reference means that no axis system is tied to the frame, which counts as agreement.
  if (!_ReferenceFrameTTRS) {
    if (oStatus)
      *oStatus = status;
    return S_OK;
  }
  if (!_AxisSystem) {
    FailCheck("TPSRuleAxisSystemOfRefFrameExistStatus", &status, oRuleKey);
  } else {
    switch (InvarianceClass(KVRTPSDRFFrameElement::Frame)) {
    case Spherical:
      CheckSphericalAxisSystem(&status, oRuleKey);
      break;
    case Cylindrical:
    case Planar:
      // Starts at direction 3, where the build puts the axis of a cylinder and the normal of a
      // plane. The first match ends the loop, so its text and TTRS are the ones kept.
      for (int d = 3; _FrameTTRS && d >= 1; --d) {
        if (InvarianceClass(KVRTPSDRFFrameElement::Frame) == Cylindrical)
          CheckCylindricalAxisSystem(d, &status, oRuleKey);
        else
          CheckPlanarAxisSystem(d, &status, oRuleKey);
        if (status == 1)
          break;
      }
      break;
    case Prismatic:
    case Revolute:
      // Starts at direction 1, where the prismatic build puts the sliding direction.
      for (int d = 1; _FrameTTRS && d <= 3; ++d) {
        if (InvarianceClass(KVRTPSDRFFrameElement::Frame) == Prismatic)
          CheckPrismaticAxisSystem(d, &status, oRuleKey);
        else
          CheckRevoluteAxisSystem(d, &status, oRuleKey);
        if (status == 1)
          break;
      }
      break;
    case Complex:
      // There is no single direction to compare, so the status stays 1.
      if (_AxisSystemUpdate)
        SetComplexAxisSystemTTRS();
      _ConstrainedDOFText = KVRUnicodeString();
      break;
    default:
      break;
    }
  }
  if (_ConstrainedDOFText.GetLengthInChar() != 0)
    oText = _ConstrainedDOFText;
  if (status == 1) {
    // Emptied first, so that a key found after the computation comes from it; such a key turns the
    // agreement into status 4.
    _StatusRuleKey = KVRString();
    ComputeDegreesOfFreedomOptions(nullptr);
    if (!_StatusRuleKey.IsNull()) {
      status = 4;
      oRuleKey = _StatusRuleKey;
    }
  } else {
    // On a mismatch, masks and options from an earlier agreement no longer apply to the three
    // compartments.
    for (std::size_t box = 0; box < 3; ++box) {
      _BoxDOFMask[box] = 0;
      _BoxDOFOptions[box].RemoveAll();
    }
  }
  if (oStatus)
    *oStatus = status;
  return S_OK;
}

// Only the position is compared, since a spherical frame fixes no direction.
void KVRTPSDRFServicesImpl::CheckSphericalAxisSystem(unsigned int* oStatus, KVRString& oRuleKey) {
  if (!_AxisSystem || !_FrameTTRS)
    return;
  KVRTPSDRFPoint centre;
  GetDisplayCentre(_FrameTTRS, centre);
  KVRMathPoint origin;
  _AxisSystem->GetOrigin(origin);
  // Marks a precision that could not be read; the distance is then not tested and the origin is
  // accepted. With a precision of 0.001, a distance of 0.0005 passes and 0.002 fails.
  double tolerance = KVRdoubleMax;
  KVRTTRSGeometryServices geometry;
  geometry.SetTTRS(_FrameTTRS.get());
  geometry.GetModelPrecision(0, tolerance);
  if (tolerance != KVRdoubleMax &&
      origin.DistanceTo(KVRMathPoint(centre.x, centre.y, centre.z)) > tolerance) {
    FailCheck("TPSRuleAxisSystemOfSphericalRefFrameStatus", oStatus, oRuleKey);
    return;
  }
  *oStatus = 1;
  _ConstrainedDOFText = KVRUnicodeString(u"[x,y,z]");
  if (_AxisSystemUpdate) {
    _AxisSystemTTRS = nullptr;
    GetAxisSystemOriginTTRS(_AxisSystemTTRS);
  }
}

// A match leaves translation along the axis and rotation about it free: direction 3 gives
// [x,y,u,v].
void KVRTPSDRFServicesImpl::CheckCylindricalAxisSystem(int iDirection, unsigned int* oStatus,
                                                       KVRString& oRuleKey) {
  if (!_FrameTTRS)
    return;
  if (!MatchAxisSystemDirection(MRGELine(KVRTPSDRFFrameElement::Frame), iDirection, false)) {
    FailCheck("TPSRuleAxisSystemOfCylindricalRefFrameStatus", oStatus, oRuleKey);
    return;
  }
  *oStatus = 1;
  _ConstrainedDOFText = ConstrainedText(Cylindrical, iDirection);
  if (_AxisSystemUpdate) {
    _AxisSystemTTRS = nullptr;
    GetAxisSystemAxisTTRS(iDirection, _AxisSystemTTRS);
  }
}

void KVRTPSDRFServicesImpl::CheckPlanarAxisSystem(int iDirection, unsigned int* oStatus,
                                                  KVRString& oRuleKey) {
  if (!_FrameTTRS)
    return;
  const KVRTPSDRFPoint& n = MRGENormal(KVRTPSDRFFrameElement::Frame);
  // The plane is expressed as the line through its origin along its normal, so that the same
  // matching method serves as for axes.
  const KVRMathLine line(MRGEPlane(KVRTPSDRFFrameElement::Frame).GetOrigin(),
                         KVRMathVector(n.x, n.y, n.z));
  if (!MatchAxisSystemDirection(line, iDirection, true)) {
    FailCheck("TPSRuleAxisSystemOfPlanarRefFrameStatus", oStatus, oRuleKey);
    return;
  }
  *oStatus = 1;
  _ConstrainedDOFText = ConstrainedText(Planar, iDirection);
  if (_AxisSystemUpdate) {
    _AxisSystemTTRS = nullptr;
    GetAxisSystemPlaneTTRS(iDirection, _AxisSystemTTRS);
  }
}

void KVRTPSDRFServicesImpl::CheckPrismaticAxisSystem(int iDirection, unsigned int* oStatus,
                                                     KVRString& oRuleKey) {
  if (!_FrameTTRS || !_AxisSystem)
    return;
  if (!MatchAxisSystemDirection(MRGELine(KVRTPSDRFFrameElement::Frame), iDirection, true)) {
    FailCheck("TPSRuleAxisSystemOfPrismaticRefFrameStatus", oStatus, oRuleKey);
    return;
  }
  *oStatus = 1;
  // Does nothing without a TTRS factory, so the text is set again below from the table and does
  // not depend on it.
  SetPrismaticAxisSystemTTRS(iDirection);
  _ConstrainedDOFText = ConstrainedText(Prismatic, iDirection);
}

void KVRTPSDRFServicesImpl::CheckRevoluteAxisSystem(int iDirection, unsigned int* oStatus,
                                                    KVRString& oRuleKey) {
  if (!_FrameTTRS)
    return;
  if (!MatchAxisSystemDirection(MRGELine(KVRTPSDRFFrameElement::Frame), iDirection, false)) {
    FailCheck("TPSRuleAxisSystemOfRevoluteRefFrameStatus", oStatus, oRuleKey);
    return;
  }
  *oStatus = 1;
  // Gives the TTRS of the matched direction; the text is again set separately, for the same reason
  // as in the prismatic check.
  SetRevoluteAxisSystemTTRS(iDirection);
  _ConstrainedDOFText = ConstrainedText(Revolute, iDirection);
}

// The axis system is resolved and the flag raised before the status is computed, because the
// checks read both. The status itself is not returned: the caller learns of a mismatch through
// oRuleKey.
HRESULT KVRTPSDRFServicesImpl::SetReferenceFrameTTRS(KVRPathElement* iPath, KVRITTRS* iTTRS,
                                                     KVRString& oRuleKey) {
  _ReferenceFrameTTRS = iTTRS;
  _Path = nullptr;
  // A copy is kept, so the stored path does not depend on the caller's object. A null path leaves
  // none.
  if (iPath)
    _Path.Attach(new KVRPathElement(*iPath));
  ResolveAxisSystem();
  _AxisSystemUpdate = 1;
  unsigned int status = 1;
  KVRUnicodeString text;
  GetAxisSystemStatus(&status, oRuleKey, text);
  return S_OK;
}

void KVRTPSDRFServicesImpl::ResolveAxisSystem() {
  if (!_ReferenceFrameTTRS || !_TTRSServicesK2)
    return;
  // Cleared before the search, so that a reference without a usable component ends with no axis
  // system and GetAxisSystemStatus reports it as missing.
  _AxisSystem = nullptr;
  KVRIUnknownList_var components;
  if (FAILED(_TTRSServicesK2->GetComponentsList(_ReferenceFrameTTRS.get(), KVRTPSScanSupports,
                                                components.OutTyped(), nullptr)) ||
      !components)
    return;
  if (components->Size() == 0)
    return;
  // Only the first component is considered.
  KVRBaseUnknown_var first = MakeBaseUnknownVar(components->At(0).get());
  _AxisSystem = first;
  if (_AxisSystem || !first)
    return;
  // A connector stands for the geometry it points at.
  KVRIQDMServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(kQDMGeneralServices, services.Out())) || !services)
    return;
  // Goes in as the connector and is read back as the geometry it refers to.
  KVRBaseUnknown_var geometry = first;
  if (SUCCEEDED(services->GetReferenceGeomFromConnector(geometry)) && geometry)
    _AxisSystem = geometry;
}

// Restores from the attribute what WriteAxisSystemAttribute stored. The reference has to be
// assigned before ResolveAxisSystem, which reads it from the member.
void KVRTPSDRFServicesImpl::ReadAxisSystemAttribute() {
  if (!_TPS || !_TTRSServicesK2)
    return;
  KVRISpecAttrAccess_var access = _TPS;
  if (!access)
    return;
  KVRISpecAttrKey_var key;
  key.Attach(access->GetAttrKey("AxisSystem"));
  if (!key || !access->TestAttributeValue(key.get()))
    return;
  KVRBaseUnknown_var feature;
  if (FAILED(access->GetSpecObject(key.get(), feature.OutTyped())) || !feature)
    return;
  _ReferenceFrameTTRS = feature;
  ResolveAxisSystem();
  feature = nullptr;
  KVRITTRSList_var list;
  // From here on only the TTRS of the axis system is sought; if that fails, the reference and the
  // axis system found above remain valid results.
  if (FAILED(_TPS->GetTTRS(list.OutTyped())) || !list || list->Size() == 0)
    return;
  KVRITTRSList_var representing;
  if (SUCCEEDED(_TTRSServicesK2->GetRepresentingTTRS(list->At(0).get(), 1,
                                                     representing.OutTyped(), 0)) &&
      representing && representing->Size() > 0)
    _AxisSystemTTRS = representing->At(0);
}
