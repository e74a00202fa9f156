// A datum established from a collection (or pattern) of features.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRITPSDatumFromCollection : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSDatumFromCollection, KVRBaseUnknown)
public:
  // position 1: the collection text as written in a compartment ("E-E"); with iParenthesised
  // (ours) it is put in parentheses ("(E-E)").
  virtual HRESULT GetCollectionText(KVRBoolean iParenthesised, KVRUnicodeString& oText) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSDatumFromCollection);
