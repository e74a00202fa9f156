// The containers a document holds, as the modelers reach them.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIContainerOfDocument : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIContainerOfDocument, KVRBaseUnknown)
public:
  // position 1: the document's geometric container (a part's), with a reference for the
  // caller; E_FAIL and null when the document has none.
  virtual HRESULT GetGeometricContainer(KVRBaseUnknown** oContainer) = 0;
};
KVR_DECLARE_HANDLER(KVRIContainerOfDocument);
