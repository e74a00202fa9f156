/*
 * Answers the tolerancing UI calls from one shared display mode and from the TTRS container of a
 * document. The mode is a single static that the setter, the getter and the scope guard all use,
 * so a change made through one is seen by the others. Calls that hand out pointers clear them
 * before they test their inputs, so an early failure leaves null rather than an old value. The
 * path and highlight calls check their arguments and write to CallLog.
 */
#include "tolerancing/TolerancingUIServices.h"

#include "feature/HandOut.h"
#include "fixture/CallLog.h"
#include "vis/KVRHSO.h"
#include "vis/KVRPathElement.h"
#include "fixture/ModelBuilderTTRS.h"
#include "om/KVRRegistration.h"
#include "tolerancing/CGManager.h"
#include "tolerancing/ConstructedGeometry.h"
#include "ttrs/KVRITTRSList.h"

namespace kvrhost {

namespace {

// Returned by reference so that reads and writes reach the same static, which is ready at its
// first use whatever the order of static initialisation.
int& BrokenDisplayMode() {
  static int mode = 0;
  return mode;
}

} // namespace

HRESULT TolerancingUIServices::GetBrokenDisplayMode(int& oMode) {
  oMode = BrokenDisplayMode();
  return S_OK;
}

HRESULT TolerancingUIServices::GetFactories(int, KVRBaseUnknown* iContext,
                                            KVRITTRSFactory** oTTRSFactory,
                                            KVRIRGEFactory** oRGEFactory, KVRBaseUnknown** oThird,
                                            int* ioValue) {
  // An out-pointer may itself be null at this point, hence the test in the loop. oThird is
  // optional and stays null even on success.
  for (void** out : {reinterpret_cast<void**>(oTTRSFactory), reinterpret_cast<void**>(oRGEFactory),
                     reinterpret_cast<void**>(oThird)})
    if (out)
      *out = nullptr;
  if (!oTTRSFactory || !oRGEFactory)
    return E_FAIL;
  TTRSContainer* container = TTRSBuilder::Container(CGManager::DocumentOf(iContext));
  if (!container)
    return E_FAIL;
  if (ioValue)
    *ioValue = 1;
  KVRBaseUnknown* object = container->GetImpl();
  if (FAILED(HandOut(object, oTTRSFactory)) || FAILED(HandOut(object, oRGEFactory))) {
    // When the second hand-out fails, the first has already given out a reference. The local var
    // takes it over and releases it at the end of the block.
    KVRITTRSFactory_var release;
    release.Attach(*oTTRSFactory);
    *oTTRSFactory = nullptr;
    return E_FAIL;
  }
  return S_OK;
}

HRESULT TolerancingUIServices::LinkCG(KVRBaseUnknown* iCG, KVRITTRS* iCGTTRS,
                                      KVRITTRS* iSourceTTRS) {
  auto* cg = iCG ? dynamic_cast<ConstructedGeometry*>(iCG->GetImpl()) : nullptr;
  auto* own = iCGTTRS ? dynamic_cast<TTRS*>(iCGTTRS->GetImpl()) : nullptr;
  auto* source = iSourceTTRS ? dynamic_cast<TTRS*>(iSourceTTRS->GetImpl()) : nullptr;
  if (!cg || !own || !source || cg->IsNull() || own->IsNull() || source->IsNull())
    return E_FAIL;
  own->SetRepresented(source);
  // Linking the same CG again calls SetRepresented anew but leaves a list it already has
  // untouched.
  if (cg->OwnTTRS().empty()) {
    KVRITTRSList_var list;
    if (SUCCEEDED(KVRCreateKVRITTRSList(list.OutTyped())) && list) {
      list->Append(iCGTTRS);
      cg->SetOwnTTRSList(list);
    }
  }
  return S_OK;
}

HRESULT TolerancingUIServices::AdaptPath(KVRPathElement* ioPath) {
  if (!ioPath)
    return E_FAIL;
  CallLog::Record("TPS26 AdaptPath");
  return S_OK;
}

HRESULT TolerancingUIServices::MakeHighlightable(KVRPathElement* iPath, KVRBoolean* oFlag,
                                                 KVRBaseUnknown** oObject) {
  if (oObject)
    *oObject = nullptr;
  if (oFlag)
    *oFlag = 0;
  if (!iPath || !oObject || iPath->GetSize() == 0)
    return E_FAIL;
  CallLog::Record("TPS26 MakeHighlightable");
  if (oFlag)
    *oFlag = 1;
  return HandOutHeld<KVRBaseUnknown>(iPath, oObject);
}

HRESULT TolerancingUIServices::AddToHSO(KVRBaseUnknown* iObject, KVRHSO* iHSO, KVRBoolean iFirst,
                                        KVRBoolean iSecond) {
  if (!iObject || !iHSO)
    return E_FAIL;
  // The two flags reach only the log; the element is added in the same way for any values.
  CallLog::Record("TPS26 AddToHSO " + std::to_string(iFirst) + " " + std::to_string(iSecond));
  iHSO->AddElements(iObject);
  return S_OK;
}

void TolerancingUIServices::SetBrokenDisplayMode(int iMode) {
  BrokenDisplayMode() = iMode;
}

// The old mode is saved before the body overwrites it, so nested scopes unwind correctly: from 0,
// an outer 2 and an inner 3 go back to 2, then to 0.
ScopedBrokenDisplayMode::ScopedBrokenDisplayMode(int iMode) : _previous(BrokenDisplayMode()) {
  BrokenDisplayMode() = iMode;
}

ScopedBrokenDisplayMode::~ScopedBrokenDisplayMode() {
  BrokenDisplayMode() = _previous;
}

} // namespace kvrhost

using kvrhost::TolerancingUIServices;
KVR_IMPLEMENT_CLASS(TolerancingUIServices, Implementation, "KVRTPSUIServices")
