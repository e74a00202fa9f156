// Document creation of the session, and the roots of a document.
#pragma once

#include "feature/KVRDocument.h"
#include "om/KVRListValKVRBaseUnknown_var.h"

class KVR_EXPORT KVRDocumentServices {
public:
  // A new document of the type ("Product": a product document with its root product), open in
  // the session; oDocument holds no reference (the session does). E_FAIL for another type.
  static HRESULT New(const char* iType, KVRDocument*& oDocument);
};

class KVR_EXPORT KVRIDocRoots : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDocRoots, KVRBaseUnknown)
public:
  // position 1: a new list, deleted by the caller, of the document's roots (its root product).
  virtual KVRListValKVRBaseUnknown_var* GiveDocRoots() = 0;
};
KVR_DECLARE_HANDLER(KVRIDocRoots);
