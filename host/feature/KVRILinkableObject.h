// An object that lives in a document and can be pointed at from other documents.
#pragma once

#include "feature/KVRDocument.h"

class KVR_EXPORT KVRILinkableObject : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRILinkableObject, KVRBaseUnknown)
public:
  // position 1: the document of the object, not reference counted; null when it has none.
  virtual KVRDocument* GetLinkDocument() = 0;
};
KVR_DECLARE_HANDLER(KVRILinkableObject);
