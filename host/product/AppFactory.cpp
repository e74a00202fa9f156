/*
 * Makes objects that remember another model object and finds the ones recorded for a given object.
 * Pointing and link objects are created on request and handed straight to the caller. A
 * ProductLinkFeature enters itself in LinkIndex when built, and GetPointingObjects later reads
 * that index by the same implementation pointer.
 */
#include "product/AppFactory.h"

#include "feature/HandOut.h"
#include "feature/LinkIndex.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

PointingObject::PointingObject(KVRBaseUnknown* iPointed, std::string iLateType)
    : ModelObject(std::move(iLateType)), _pointed(iPointed) {}

HRESULT PointingObject::GetPointedObject(KVRBaseUnknown** oObject) {
  return HandOutHeld(_pointed.get(), oObject);
}

// The linkable goes to the base, so GetPointedObject answers with it; the instance is reached only
// through Instance().
LinkObject::LinkObject(KVRIProduct* iInstance, KVRBaseUnknown* iLinkable)
    : PointingObject(iLinkable, "KVRPrdLinkObject"), _instance(iInstance) {}

ProductLinkFeature::ProductLinkFeature(KVRBaseUnknown* iPointed, const std::string& iName)
    : Feature("KVRPrdLinkFeature", iName), _pointed(iPointed) {
  // The key is the implementation, not the interface pointer passed in, so a lookup through
  // another interface of the object finds the same entry. A null object gets no entry.
  if (iPointed)
    LinkIndex::Add(iPointed->GetImpl(), static_cast<Feature*>(this), "Pointed", 1);
}

HRESULT ProductLinkFeature::GetPointedObject(KVRBaseUnknown** oObject) {
  return HandOutHeld(_pointed.get(), oObject);
}

HRESULT AppFactory::GetPointingObjects(KVRBaseUnknown* iObject,
                                       KVRListValKVRBaseUnknown_var** oList) {
  if (!oList)
    return E_INVALIDARG;
  *oList = nullptr;
  if (!iObject)
    return E_FAIL;
  *oList = LinkIndex::PointingObjects(iObject->GetImpl(), KVRIPrdPointing::ClassIID);
  // The index may give null; an empty list replaces it, so S_OK comes with a list the caller must
  // delete.
  if (!*oList)
    *oList = new KVRListValKVRBaseUnknown_var;
  return S_OK;
}

HRESULT AppFactory::CreatePointingObject(KVRBaseUnknown* iObject, KVRBaseUnknown** oPointing) {
  // The new object goes out without a further AddRef: the caller takes over the reference it was
  // created with.
  if (!oPointing)
    return E_INVALIDARG;
  *oPointing = iObject ? static_cast<KVRIPrdPointing*>(new PointingObject(iObject)) : nullptr;
  return *oPointing ? S_OK : E_FAIL;
}

HRESULT AppFactory::CreateLinkObject(KVRIProduct* iInstance, KVRILinkableObject* iLinkable,
                                     KVRBaseUnknown** oLink) {
  if (!oLink)
    return E_INVALIDARG;
  *oLink = iInstance && iLinkable
               ? static_cast<KVRIPrdPointing*>(new LinkObject(iInstance, iLinkable))
               : nullptr;
  return *oLink ? S_OK : E_FAIL;
}

} // namespace kvrhost

using kvrhost::AppFactory;
using kvrhost::LinkObject;
using kvrhost::PointingObject;
using kvrhost::ProductLinkFeature;
// The Implementation names repeat the strings the constructors pass to their bases; keep both in
// step.
KVR_IMPLEMENT_CLASS(PointingObject, Implementation, "KVRPrdPointing")
KVR_IMPLEMENT_CLASS(ProductLinkFeature, Implementation, "KVRPrdLinkFeature")
KVR_IMPLEMENT_CLASS(LinkObject, Implementation, "KVRPrdLinkObject")
KVR_IMPLEMENT_CLASS(AppFactory, CodeExtension, "KVRPrdAppFactory")
KVR_BOA_ENTRY(KVRIPrdAppFactory, AppFactory)
