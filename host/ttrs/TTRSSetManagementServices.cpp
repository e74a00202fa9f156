#include "ttrs/TTRSSetManagementServices.h"

#include "feature/HandOut.h"
#include "fixture/FaultPlan.h"
#include "tolerancing/Annotation.h"
#include "tolerancing/AnnotationSet.h"
#include "ttrs/TTRSSet.h"

namespace kvrhost {

namespace {

template <class T> T* ModelOf(IUnknown* iObject) {
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
  return dynamic_cast<T*>(object ? object->GetImpl() : nullptr);
}

HRESULT HandOut(KVRBaseUnknown* iObject, KVRBaseUnknown** oOut) {
  return HandOutHeld<KVRBaseUnknown>(iObject, oOut);
}

} // namespace

HRESULT TTRSSetManagementServices::GetOwner(IUnknown* iObject, KVRBaseUnknown** oOwner) {
  if (!oOwner)
    return E_INVALIDARG;
  *oOwner = nullptr;
  AnnotationSet* set = ModelOf<AnnotationSet>(iObject);
  if (!set)
    if (Annotation* annotation = ModelOf<Annotation>(iObject))
      set = annotation->Set();
  return HandOut(set, oOwner);
}

HRESULT TTRSSetManagementServices::GetTTRSSet(IUnknown* iOwner, int, KVRBaseUnknown** oTTRSSet, int,
                                              int) {
  if (!oTTRSSet)
    return E_INVALIDARG;
  *oTTRSSet = nullptr;
  AnnotationSet* set = ModelOf<AnnotationSet>(iOwner);
  return HandOut(set ? set->GetTTRSSet() : nullptr, oTTRSSet);
}

} // namespace kvrhost

using kvrhost::TTRSSetManagementServices;
KVR_IMPLEMENT_CLASS(TTRSSetManagementServices, Implementation, "KVRTTRSSetManagementServices")

HRESULT CreateKVRITTRSSetManagementServices(KVRITTRSSetManagementServices** oServices) {
  if (!oServices)
    return E_INVALIDARG;
  *oServices = nullptr;
  if (kvrhost::FaultPlan::IsFailing(kvrhost::FaultPoint::TTRSServices))
    return E_FAIL;
  *oServices = new TTRSSetManagementServices;
  return S_OK;
}
