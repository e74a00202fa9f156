/*
 * Answers document queries by casting the implementation object to KVRIQDMDocument and passing
 * each call on. The cast is made afresh in each query, so no model pointer is kept between calls.
 * An object that does not answer the interface gives E_FAIL; otherwise the model's own HRESULT
 * goes back unchanged.
 */
#include "services/KVRETPSDocument.h"

#include "om/KVRRegistration.h"
#include "system/KVRTPSPurify.h"
#include "tolerancing/KVRIQDMDocument.h"

namespace {

KVRIQDMDocument_var DocumentModel(KVRBaseUnknown* iImplementation) {
  return KVRIQDMDocument_var(iImplementation);
}

} // namespace

KVRETPSDocument::KVRETPSDocument() {
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPush(this, "KVRETPSDocument");
}

KVRETPSDocument::~KVRETPSDocument() {
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPop(this);
}

HRESULT KVRETPSDocument::GetSets(KVRITPSList** oSets, unsigned int iKind, KVRBoolean iSecond) {
  KVRIQDMDocument_var document = DocumentModel(GetImpl());
  if (!document)
    return E_FAIL;
  // The last two arguments are fixed at 0 here, so users of this adapter cannot choose them.
  return document->GetSetList(oSets, static_cast<int>(iKind), iSecond, 0, 0);
}

HRESULT KVRETPSDocument::GetAnnotationContainer(KVRIContainer** oContainer) {
  KVRIQDMDocument_var document = DocumentModel(GetImpl());
  if (!document)
    return E_FAIL;
  return document->GetAnnotationContainer(oContainer);
}

HRESULT KVRETPSDocument::ForwardDocumentQuery(void* iArgument) {
  KVRIQDMDocument_var document = DocumentModel(GetImpl());
  if (!document)
    return E_FAIL;
  return document->DocumentQuery(iArgument);
}

KVR_IMPLEMENT_CLASS(KVRETPSDocument, DataExtension, "KVRPart")
KVR_EXTENSION_OF(KVRETPSDocument, "KVRProduct")
KVR_EXTENSION_OF(KVRETPSDocument, "KVRProcess")
KVR_EXTENSION_OF(KVRETPSDocument, "model")
KVR_EXTENSION_OF(KVRETPSDocument, "hvq")
KVR_TIE_ENTRY(KVRITPSDocument, KVRETPSDocument)
