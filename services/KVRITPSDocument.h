// The annotation model of a document, as the tolerancing libraries ask it: its sets, its
// annotation container and a query passed through.
#pragma once

#include "tolerancing/KVRITPSList.h"

class KVRIContainer;

class KVR_EXPORT KVRITPSDocument : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSDocument, KVRBaseUnknown,
                             "{5E386D4D-4349-11D3-A92D-006094B99C4B}")
public:
  virtual HRESULT GetSets(KVRITPSList** oSets, unsigned int iKind, KVRBoolean iSecond) = 0;
  virtual HRESULT GetAnnotationContainer(KVRIContainer** oContainer) = 0;
  virtual HRESULT ForwardDocumentQuery(void* iArgument) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSDocument);
