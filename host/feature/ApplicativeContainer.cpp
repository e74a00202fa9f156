/*
 * Finds a document's container by name and hands it out under the requested interface, and
 * implements a container that answers the information query with a preset result and flag.
 */
#include "feature/ApplicativeContainer.h"

#include "feature/Document.h"
#include "om/KVRRegistration.h"

HRESULT KVRGetApplicativeContainer(KVRDocument* iDocument, const char* iName, const IID& iIID,
                                   void** oContainer) {
  if (!oContainer)
    return E_INVALIDARG;
  *oContainer = nullptr;
  auto* document = iDocument ? dynamic_cast<kvrhost::Document*>(iDocument->GetImpl()) : nullptr;
  if (!document || !iName)
    return E_FAIL;
  kvrhost::Container* container = document->FindContainer(iName);
  if (!container)
    return E_FAIL;
  return KVROmxQI(static_cast<KVRBaseUnknown*>(static_cast<kvrhost::ModelObject*>(container)), iIID,
                  oContainer);
}

namespace kvrhost {

QylOKBContainer::QylOKBContainer() : Container(kName, "KVRQylOKBCont") {}

// The flag is written even when the preset result is a failure, and the text is left untouched.
HRESULT QylOKBContainer::GetQylInformation(unsigned char& oFlag, KVRUnicodeString&) {
  oFlag = _flag;
  return _result;
}

} // namespace kvrhost

using kvrhost::QylOKBContainer;
KVR_IMPLEMENT_CLASS(QylOKBContainer, Implementation, "KVRQylOKBCont")
