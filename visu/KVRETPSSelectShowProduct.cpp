#include "visu/KVRETPSSelectShowProduct.h"

#include "om/KVRRegistration.h"
#include "product/KVRIProduct.h"
#include "system/KVRTPSPurify.h"
#include "vis/KVRISelectShow.h"
#include "vis/KVRPathElement.h"

KVRETPSSelectShowProduct::KVRETPSSelectShowProduct() {
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPush(this, "KVRETPSSelectShowProduct");
}

KVRETPSSelectShowProduct::~KVRETPSSelectShowProduct() {
  // Popped whatever the switch says now, so that no entry outlives the extension.
  KVRTPSPurifyPop(this);
}

const IID& KVRETPSSelectShowProduct::GetSelectShowInterface() {
  return KVRISelectShow::ClassIID;
}

KVRBaseUnknown* KVRETPSSelectShowProduct::ProductOfPath(KVRPathElement& iPath) {
  return iPath.Search(KVRIProduct::ClassIID);
}

KVRBaseUnknown* KVRETPSSelectShowProduct::GetObjectToSelectShow(KVRPathElement* iPath) {
  if (!iPath)
    return nullptr;
  if (iPath->GetSize() > 0) {
    // The leaf, read on a copy so that the caller's position stays.
    KVRPathElement_var walk;
    walk.Attach(iPath->Clone());
    walk->InitToLeafElement();
    if (KVRBaseUnknown* leaf = walk->NextFatherElement())
      return leaf;
  }
  return ProductOfPath(*iPath);
}

HRESULT KVRETPSSelectShowProduct::SelectShowReserved3() {
  return E_NOTIMPL;
}

KVR_IMPLEMENT_CLASS(KVRETPSSelectShowProduct, CodeExtension, "ASMPRODUCT")
KVR_BOA_ENTRY(KVRITPSSelectShow, KVRETPSSelectShowProduct)
