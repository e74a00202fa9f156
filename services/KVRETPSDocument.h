// The document adapter: KVRITPSDocument of part, product, process and light model documents,
// forwarded to the document's own annotation model (KVRIQDMDocument).
#pragma once

#include "services/KVRITPSDocument.h"

class KVRIQDMDocument;

class KVR_EXPORT KVRETPSDocument : public KVRITPSDocument {
  KVR_DECLARE_CLASS(KVRETPSDocument, KVRBaseUnknown, KVRITPSDocument)
public:
  KVRETPSDocument();
  ~KVRETPSDocument() override;

  HRESULT GetSets(KVRITPSList** oSets, unsigned int iKind, KVRBoolean iSecond) override;
  HRESULT GetAnnotationContainer(KVRIContainer** oContainer) override;
  HRESULT ForwardDocumentQuery(void* iArgument) override;
};
