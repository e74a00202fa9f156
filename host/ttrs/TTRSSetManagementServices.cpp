/*
 * Finds the annotation set that owns an object, and the TTRS set of an annotation set. Both
 * methods clear the output before they search and pass the result out through HandOut. The free
 * function at the end creates the service object.
 */
#include "ttrs/TTRSSetManagementServices.h"

#include "feature/HandOut.h"
#include "fixture/FaultPlan.h"
#include "tolerancing/Annotation.h"
#include "tolerancing/AnnotationContainer.h"
#include "tolerancing/AnnotationSet.h"
#include "feature/Document.h"
#include "feature/KVRILinkableObject.h"
#include "ttrs/TTRSSet.h"

namespace kvrhost {

namespace {

template <class T> T* ModelOf(IUnknown* iObject) {
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
  // The cast is made on the implementation object; a null object, or one of another type, gives
  // null.
  return dynamic_cast<T*>(object ? object->GetImpl() : nullptr);
}

HRESULT HandOut(KVRBaseUnknown* iObject, KVRBaseUnknown** oOut) {
  return HandOutHeld<KVRBaseUnknown>(iObject, oOut);
}

// The first annotation set of the object's document: the owner of the TTRS of its geometry.
AnnotationSet* FirstSetOfDocument(IUnknown* iObject) {
  KVRILinkableObject_var linkable = MakeBaseUnknownVar(iObject);
  // An object that is not linkable, or whose link document is not a Document, has no set to find.
  auto* document = linkable ? dynamic_cast<Document*>(linkable->GetLinkDocument()) : nullptr;
  AnnotationContainer* container = document ? AnnotationContainer::Of(document) : nullptr;
  if (!container)
    return nullptr;
  for (AnnotationSet* set : container->Sets())
    if (set && !set->IsNull())
      return set;
  return nullptr;
}

} // namespace

HRESULT TTRSSetManagementServices::GetOwner(IUnknown* iObject, KVRBaseUnknown** oOwner) {
  if (!oOwner)
    return E_INVALIDARG;
  *oOwner = nullptr;
  // The nearest owner wins: the object itself if it is a set, then the set of an annotation, then
  // the first live set of the document. An annotation without a set also goes on to the document.
  AnnotationSet* set = ModelOf<AnnotationSet>(iObject);
  if (!set)
    if (Annotation* annotation = ModelOf<Annotation>(iObject))
      set = annotation->Set();
  if (!set)
    set = FirstSetOfDocument(iObject);
  return HandOut(set, oOwner);
}

HRESULT TTRSSetManagementServices::GetTTRSSet(IUnknown* iOwner, int, KVRBaseUnknown** oTTRSSet, int,
                                              int) {
  if (!oTTRSSet)
    return E_INVALIDARG;
  *oTTRSSet = nullptr;
  // Only an annotation set is taken here; for an annotation, GetOwner gives the set to pass in.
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
  // The output is already null when this failure is returned.
  if (kvrhost::FaultPlan::IsFailing(kvrhost::FaultPoint::TTRSServices))
    return E_FAIL;
  *oServices = new TTRSSetManagementServices;
  return S_OK;
}
