/*
 * Turns each call to make a curve into one line of text, records it in the call log and returns
 * the scripted answer. LeafName reduces each path to a readable name, and the output arguments are
 * only tested for null, never written. The component is registered by name during static
 * initialisation, and each request makes a new instance.
 */
#include "tolerancing/CurveCreationService.h"

#include "feature/Feature.h"
#include "fixture/CallLog.h"
#include "om/KVRInstantiateComponent.h"
#include "om/KVRRegistration.h"
#include "vis/KVRPathElement.h"
#include "vis/KVRSO.h"

#include <string>

namespace kvrhost {

namespace {

// The name of a path's leaf: a feature's name, else its late type.
std::string LeafName(KVRBaseUnknown* iPath) {
  // "?" marks an entry that is not a path, "-" a path without a leaf, so the log tells the two
  // apart.
  auto* path = dynamic_cast<KVRPathElement*>(iPath);
  if (!path)
    return "?";
  // The walk must be set to the leaf first; the next call then returns the leaf itself.
  path->InitToLeafElement();
  KVRBaseUnknown* leaf = path->NextFatherElement();
  if (!leaf)
    return "-";
  if (auto* feature = dynamic_cast<Feature*>(leaf->GetImpl()))
    return feature->Name().ConvertToUTF8();
  return leaf->IsA();
}

} // namespace

HRESULT CurveCreationService::CreateCurve(KVRSO* iPaths, int* ioCount, KVRMathPoint** oPoints,
                                          KVRMathVector** oFirst, KVRMathVector** oSecond,
                                          int** oInts, double* oValue, unsigned char* oFlag,
                                          unsigned char iOption) {
  // For two paths with leaves A and B, a count of 2, every output given and option 1, the line
  // reads "CreateCurve A B count 2 all outputs option 1".
  std::string call = "CreateCurve";
  for (int i = 0; iPaths && i < iPaths->GetSize(); ++i)
    call += " " + LeafName((*iPaths)[i]);
  call += ioCount ? " count " + std::to_string(*ioCount) : " no count";
  call += oPoints && oFirst && oSecond && oInts && oValue && oFlag ? " all outputs" : " some outputs";
  call += " option " + std::to_string(iOption);
  CallLog::Record(call);
  return CallLog::Answer("CreateCurve", S_OK);
}

} // namespace kvrhost

using kvrhost::CurveCreationService;
KVR_IMPLEMENT_CLASS(CurveCreationService, Implementation, "KVRTPSCurveCreation")

namespace {

const bool kRegistered = [] {
  kvrom::RegisterNamedComponent(CurveCreationService::kName, [](const IID& iIID, void** oPPV) {
    if (!oPPV)
      return E_INVALIDARG;
    *oPPV = nullptr;
    KVRBaseUnknown_var component;
    // Attach takes over the reference of the new object, so the component is released on return
    // and lives on only if the query gave the caller a reference.
    component.Attach(static_cast<KVRITPSCurveCreation*>(new CurveCreationService));
    return component->QueryInterface(iIID, oPPV);
  });
  return true;
}();

} // namespace
