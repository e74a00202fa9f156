// Host extensions that give the annotation model of a document (DocumentAnnotations, on
// part, product, process and light model documents) and the annotation sets of a product
// (ProductAnnotations).
#pragma once

#include "om/KVRRegistration.h"
#include "tolerancing/KVRIQDMDocument.h"

namespace kvrhost {

class KVR_EXPORT DocumentAnnotations : public KVRIQDMDocument {
  KVR_DECLARE_CLASS(DocumentAnnotations, KVRBaseUnknown, KVRIQDMDocument)
public:
  HRESULT GetSetList(KVRITPSList** oSets, int iKind, int iReserved1, int iReserved2,
                     int iReserved3) override;
  HRESULT GetTTRSContainer(KVRIContainer** oContainer) override;
  HRESULT GetAnnotationContainer(KVRIContainer** oContainer) override;
  // Logged as "DocumentQuery argument" (or "null").
  HRESULT DocumentQuery(void* iArgument) override;
};

class KVR_EXPORT ProductAnnotations : public KVRIQDMAnnotationSetAccess {
  KVR_DECLARE_CLASS(ProductAnnotations, KVRBaseUnknown, KVRIQDMAnnotationSetAccess)
public:
  HRESULT GetSetList(KVRIUnknownList** oSets, int iKind, int iReserved1, int iReserved2,
                     int iReserved3) override;
};

} // namespace kvrhost
