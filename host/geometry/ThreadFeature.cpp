/*
 * Answers a thread's geometry, sizes and standard from one ThreadData record, and finds the holes
 * whose walls belong to a feature's result. The getters read the record at each call, so what
 * SetData stores shows in the next answer, while the threadable and the two faces stay as the
 * constructor set them. Pitch, diameter and minor diameter each go out through more than one
 * method, so a change to one field reaches several callers. ThreadAnalysis keeps no state and
 * works from the children of the part.
 */
#include "geometry/ThreadFeature.h"

#include "feature/HandOut.h"
#include "geometry/Face.h"
#include "geometry/HoleFeature.h"
#include "om/KVRRegistration.h"

#include <algorithm>

namespace kvrhost {

ThreadFeature::ThreadFeature(const std::string& iName, KVRBaseUnknown* iThreadable,
                             Face* iLateral, Face* iLimit, const ThreadData& iData)
    : TechFeature(TechResultKind::Thread, iName), _threadable(iThreadable), _data(iData) {
  if (iLateral)
    _lateral = static_cast<ModelObject*>(iLateral);
  if (iLimit)
    _limit = static_cast<ModelObject*>(iLimit);
}

bool ThreadFeature::Thread(ThreadValues& oValues) const {
  oValues.diameter = _data.diameter;
  oValues.depth = _data.depth;
  oValues.third = _data.minorDiameter;
  return Axis(oValues.axis);
}

bool ThreadFeature::Axis(KVRMathAxis& oAxis) const {
  // Only the origin and the first direction come from the thread; the two default vectors just
  // fill the places of the other axes.
  oAxis = KVRMathAxis(_data.origin, _data.direction, KVRMathVector(), KVRMathVector());
  return true;
}

HRESULT ThreadFeature::GetLateralSupport(KVRBaseUnknown** oFace) {
  return HandOutHeld<KVRBaseUnknown>(_lateral.get(), oFace);
}

HRESULT ThreadFeature::GetLimitSupport(KVRBaseUnknown** oFace) {
  return HandOutHeld<KVRBaseUnknown>(_limit.get(), oFace);
}

HRESULT ThreadFeature::GetThreadDepth(double* oDepth) {
  if (!oDepth)
    return E_INVALIDARG;
  *oDepth = _data.depth;
  return S_OK;
}

HRESULT ThreadFeature::GetSecondSizeValue(double* oValue) {
  if (!oValue)
    return E_INVALIDARG;
  *oValue = _data.pitch;
  return S_OK;
}

HRESULT ThreadFeature::GetThreadKind(unsigned int* oKind) {
  if (!oKind)
    return E_INVALIDARG;
  *oKind = _data.kind;
  return S_OK;
}

HRESULT ThreadFeature::GetReferenceVector(KVRMathVector& oVector) {
  oVector = _data.reference;
  return S_OK;
}

HRESULT ThreadFeature::GetThreadDirection(KVRMathVector& oDirection) {
  oDirection = _data.direction;
  return S_OK;
}

HRESULT ThreadFeature::GetThreadOrigin(KVRMathPoint& oOrigin) {
  oOrigin = _data.origin;
  return S_OK;
}

HRESULT ThreadFeature::GetStandardName(KVRUnicodeString& oName) {
  oName = KVRUnicodeString(_data.standard.empty() ? std::string("NoStandard") : _data.standard);
  return S_OK;
}

HRESULT ThreadFeature::GetPositioning(KVRMathTransformation& oPositioning) {
  oPositioning = _data.positioning;
  return S_OK;
}

HRESULT ThreadFeature::GetStandardSizeValue(double* oValue) {
  if (!oValue)
    return E_INVALIDARG;
  *oValue = _data.diameter;
  return S_OK;
}

HRESULT ThreadFeature::GetStandardText(KVRUnicodeString& oText) {
  oText = KVRUnicodeString(_data.designation);
  return S_OK;
}

// Gives the pitch, the same field as GetSecondSizeValue, so both interfaces agree.
HRESULT ThreadFeature::GetStandardValueA(double* oValue) {
  if (!oValue)
    return E_INVALIDARG;
  *oValue = _data.pitch;
  return S_OK;
}

HRESULT ThreadFeature::GetStandardValueB(double* oValue) {
  if (!oValue)
    return E_INVALIDARG;
  *oValue = _data.minorDiameter;
  return S_OK;
}

// An empty standard hides KVRIPrtThreadStandard alone. The other interfaces still resolve, so
// GetStandardName, reached through KVRIPrtThread, needs its own "NoStandard" answer.
void* ThreadFeature::ResolveInterface(const IID& iIID) {
  if (iIID == KVRIPrtThreadStandard::ClassIID && _data.standard.empty())
    return nullptr;
  return TechFeature::ResolveInterface(iIID);
}

// Adds to ioFeatures without clearing it, so earlier entries stay. A feature with no result or no
// father is not an error: the call returns S_OK and adds nothing.
HRESULT ThreadAnalysis::AnalyseThreads(KVRBaseUnknown* iFeature, KVRBaseUnknown*,
                                       KVRListValKVRISpecObject_var& ioFeatures) {
  auto* feature = iFeature ? dynamic_cast<TechFeature*>(iFeature->GetImpl()) : nullptr;
  if (!feature)
    return E_FAIL;
  TechResult* result = feature->Result();
  Feature* part = feature->Father();
  if (!result || !part)
    return S_OK;
  const std::vector<Face*> faces = result->Faces();
  for (Feature* child : part->Children()) {
    auto* hole = dynamic_cast<HoleFeature*>(child);
    // Walls are matched by address: with result faces A and B and two holes on walls B and C, only
    // the first hole is appended.
    if (hole && !hole->IsNull() &&
        std::find(faces.begin(), faces.end(), hole->Wall()) != faces.end())
      ioFeatures.Append(KVRISpecObject_var(static_cast<KVRISpecObject*>(hole)));
  }
  return S_OK;
}

} // namespace kvrhost

using kvrhost::ThreadAnalysis;
using kvrhost::ThreadFeature;
KVR_IMPLEMENT_CLASS(ThreadFeature, Implementation, "KVRPrtThread")
KVR_IMPLEMENT_CLASS(ThreadAnalysis, Implementation, "KVREPrtThreadAnalysisServices")
