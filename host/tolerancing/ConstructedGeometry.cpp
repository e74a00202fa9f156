/*
 * Builds constructed geometry from a type number and a list of inputs, and keeps its evaluated
 * element in step with them. Make creates the object, holds its inputs and support, indexes the
 * links back to it and evaluates it. Each later change of evaluation source or angle, each
 * post-creation call and each successful update runs Evaluate again, which replaces the stored
 * element as a whole. The type number also decides the late type, the type identifier and which
 * interfaces the object answers to.
 */
#include "tolerancing/ConstructedGeometry.h"

#include "feature/HandOut.h"
#include "feature/LinkIndex.h"
#include "om/KVRIUnknownList.h"
#include "om/KVRRegistration.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/TTRS.h"

namespace kvrhost {

namespace {

// Type identifiers of the stand-in, one per constructed-geometry type.
IID TypeIIDOf(int iType) {
  // The type number fills the last two bytes, high byte first, so each 16-bit type gets its own
  // identifier: type 26 ends in 00 1A, type 300 in 01 2C.
  IID iid = KVR_IID("{5A3E0C00-7E11-4F2B-8C20-000000000000}");
  iid.Data4[6] = static_cast<std::uint8_t>(iType >> 8);
  iid.Data4[7] = static_cast<std::uint8_t>(iType);
  return iid;
}

// Null for a null object as well as for one that is not a TTRS, so callers can pass optional
// inputs straight in.
TTRS* TTRSOf(KVRBaseUnknown* iObject) {
  return iObject ? dynamic_cast<TTRS*>(iObject->GetImpl()) : nullptr;
}

bool IsPlaneType(int iType) { return iType >= 12 && iType <= 19; }

} // namespace

ConstructedGeometry::ConstructedGeometry(const std::string& iLateType, const std::string& iName,
                                         int iType)
    : Feature(iLateType, iName), _type(iType), _typeIID(TypeIIDOf(iType)) {}

ConstructedGeometry::~ConstructedGeometry() = default;

const char* ConstructedGeometry::LateTypeOf(int iType) {
  // The ranges do not overlap, so the order of the tests does not matter; a number outside them
  // all, negative ones included, ends as a curve.
  if ((iType >= 0 && iType <= 5) || iType == 31)
    return "TPSCGPoint";
  if (iType >= 6 && iType <= 11)
    return "TPSCGLine";
  if (IsPlaneType(iType))
    return "TPSCGPlane";
  if (iType == 20 || iType == 21 || iType == 30)
    return "TPSCGCircle";
  if (iType >= 22 && iType <= 25)
    return "TPSCGCylinder";
  if (iType == 26)
    return "TPSCGThread";
  return "TPSCGCurve";
}

ConstructedGeometry* ConstructedGeometry::Make(int iType, const std::string& iName,
                                               const std::vector<KVRBaseUnknown*>& iInputs,
                                               KVRBaseUnknown* iSupport) {
  auto* cg = new ConstructedGeometry(LateTypeOf(iType), iName, iType);
  KVRBaseUnknown* self = cg;
  for (KVRBaseUnknown* input : iInputs)
    if (input) {
      // The link number is the size after the push, so it starts at 1 and null entries leave no
      // gap: inputs {a, null, b} are linked as 1 and 2.
      cg->_inputs.push_back(MakeBaseUnknownVar(input));
      // The inputs point at their constructed geometry, as a stored link of its feature.
      LinkIndex::Add(input->GetImpl(), self, "Inputs", static_cast<int>(cg->_inputs.size()));
    }
  if (iSupport) {
    cg->_support = MakeBaseUnknownVar(iSupport);
    LinkIndex::Add(iSupport->GetImpl(), self, "Support", 1);
  }
  // Must come after the inputs are stored, since the evaluation reads them.
  cg->Evaluate();
  return cg;
}

// A null source returns the evaluation to the first input.
void ConstructedGeometry::SetEvaluationSource(KVRBaseUnknown* iTTRS) {
  _evaluationSource = MakeBaseUnknownVar(iTTRS);
  Evaluate();
}

void ConstructedGeometry::SetThreadParts(ConstructedGeometry* iUpper, ConstructedGeometry* iLower,
                                         ConstructedGeometry* iCylinder) {
  // A null part empties its slot; the order upper, lower, cylinder is the one GetThreadParts hands
  // out.
  ConstructedGeometry* parts[3] = {iUpper, iLower, iCylinder};
  for (int i = 0; i < 3; ++i)
    _threadParts[i] =
        parts[i] ? static_cast<KVRBaseUnknown*>(static_cast<KVRIQDMGeometry*>(parts[i])) : nullptr;
}

std::vector<KVRBaseUnknown*> ConstructedGeometry::OwnTTRS() const {
  std::vector<KVRBaseUnknown*> own;
  for (const KVRBaseUnknown_WR& ttrs : _ownTTRS)
    if (KVRBaseUnknown* object = ttrs.Get(); object && !object->IsNull())
      own.push_back(object);
  return own;
}

void ConstructedGeometry::Evaluate() {
  // An explicit source wins over the first input. With neither, or when the chosen object is not a
  // TTRS, the evaluation still runs, with a null source.
  TTRS* source = TTRSOf(_evaluationSource ? _evaluationSource.get()
                                          : (_inputs.empty() ? nullptr : _inputs[0].get()));
  CGEvaluationInputs inputs;
  inputs.angle = _angle;
  // The second input can play either role: a TTRS is passed as the second element, a constructed
  // geometry as the reference plane through its own evaluated element. That element is copied as
  // it stands now, so a later change of the reference shows here only after another Evaluate.
  if (_inputs.size() > 1) {
    inputs.second = TTRSOf(_inputs[1].get());
    if (auto* reference = dynamic_cast<ConstructedGeometry*>(_inputs[1]->GetImpl()))
      inputs.referencePlane = reference->EvaluatedGeometry();
  }
  _geometry = CGEvaluation::Evaluate(_type, source, inputs);
}

HRESULT ConstructedGeometry::PostCreation() {
  if (IsNull())
    return E_FAIL;
  ++_postCreations;
  Evaluate();
  return S_OK;
}

HRESULT ConstructedGeometry::GetInputs(KVRIUnknownList** oInputs) {
  if (!oInputs || FAILED(KVRCreateKVRIUnknownList(oInputs)))
    return E_FAIL;
  for (const KVRBaseUnknown_var& input : _inputs)
    (*oInputs)->Append(input.get());
  return S_OK;
}

// Replaces the whole list; a null list just empties it, and null entries are dropped.
HRESULT ConstructedGeometry::SetOwnTTRSList(KVRITTRSList* iList) {
  _ownTTRS.clear();
  for (int i = 0; iList && i < iList->Size(); ++i)
    if (KVRITTRS_var ttrs = iList->At(i); ttrs)
      _ownTTRS.emplace_back(static_cast<KVRBaseUnknown*>(ttrs.get()));
  return S_OK;
}

HRESULT ConstructedGeometry::GetOwnTTRSList(KVRITTRSList** oList) {
  if (!oList || FAILED(KVRCreateKVRITTRSList(oList)))
    return E_FAIL;
  // OwnTTRS has already left out the TTRS that are gone or deleted, so the list can be shorter
  // than the one that was set.
  for (KVRBaseUnknown* ttrs : OwnTTRS())
    if (KVRITTRS_var each(ttrs); each)
      (*oList)->Append(each.get());
  return S_OK;
}

HRESULT ConstructedGeometry::GetGeometryFlag(unsigned char* oFlag) {
  if (!oFlag)
    return E_INVALIDARG;
  *oFlag = 1;
  return S_OK;
}

HRESULT ConstructedGeometry::GetGeometryType(int* oType) {
  if (!oType)
    return E_INVALIDARG;
  *oType = _type;
  return S_OK;
}

HRESULT ConstructedGeometry::GetFatherSet(KVRBaseUnknown** oSet) {
  return HandOut(static_cast<KVRBaseUnknown*>(Father()), oSet);
}

HRESULT ConstructedGeometry::GetSupportObject(KVRBaseUnknown** oSupport) {
  return HandOut(_support.get(), oSupport);
}

HRESULT ConstructedGeometry::GetAvailability(KVRBoolean* oAvailable) {
  if (!oAvailable)
    return E_INVALIDARG;
  // While no availability has been set, the caller's value stays untouched and the call still
  // succeeds, so a caller should initialise its variable.
  if (_available)
    *oAvailable = *_available ? 1 : 0;
  return S_OK;
}

HRESULT ConstructedGeometry::GetAngle(double* oAngle) {
  if (!oAngle)
    return E_INVALIDARG;
  *oAngle = _angle;
  return S_OK;
}

HRESULT ConstructedGeometry::SetAngle(double iAngle) {
  _angle = iAngle;
  Evaluate();
  return S_OK;
}

HRESULT ConstructedGeometry::GetThreadParts(KVRBaseUnknown** oUpper, KVRBaseUnknown** oLower,
                                            KVRBaseUnknown** oCylinder) {
  // All three outputs are required, even when the caller wants one part.
  if (!oUpper || !oLower || !oCylinder)
    return E_FAIL;
  KVRBaseUnknown** outs[3] = {oUpper, oLower, oCylinder};
  for (int i = 0; i < 3; ++i)
    HandOutHeld<KVRBaseUnknown>(_threadParts[i].get(), outs[i]);
  return S_OK;
}

HRESULT ConstructedGeometry::Update() {
  // The base update comes first; if it fails, the previous element is kept.
  const HRESULT hr = Feature::Update();
  if (SUCCEEDED(hr))
    Evaluate();
  return hr;
}

void* ConstructedGeometry::ResolveInterface(const IID& iIID) {
  // The class implements these interfaces for every type, so the base lookup would find them; they
  // are refused here first. The angle needs a plane type (12 to 19), the thread cylinder type 25
  // and the thread parts type 26.
  if ((iIID == KVRITPSCGAngle::ClassIID && !IsPlaneType(_type)) ||
      (iIID == KVRITPSThreadCylinderCG::ClassIID && _type != 25) ||
      (iIID == KVRITPSElementsThreadCG::ClassIID && _type != 26))
    return nullptr;
  if (void* found = Feature::ResolveInterface(iIID))
    return found;
  // An elements thread also stands for itself as the access to its thread parts.
  const bool threadAccess = iIID == KVRITPSElementsThreadCGAccess::ClassIID && _type == 26;
  // Only the common super type, the object's own type identifier and the thread access may be
  // answered by a marker; a deleted object or a withheld interface gets null.
  if (!(iIID == kConstructedGeometryIID || iIID == _typeIID || threadAccess) || IsNull() ||
      IsWithheld(iIID))
    return nullptr;
  // The marker has to be added before the second lookup, which then resolves the identifier that
  // the first one missed.
  AddMarker(iIID);
  return Feature::ResolveInterface(iIID);
}

} // namespace kvrhost

using kvrhost::ConstructedGeometry;
KVR_IMPLEMENT_CLASS(ConstructedGeometry, Implementation, "TPSCGPoint")
