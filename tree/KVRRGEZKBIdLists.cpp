/*
 * Reads and writes named integer lists on an RGE feature, looking the attribute up afresh on each
 * call through ValuedKey.
 */
#include "tree/KVRRGEZKBIdLists.h"

#include "common/KVRHandlerHelpers.h"
#include "feature/KVRISpecAttrAccess.h"

namespace {

// The key of a valued attribute, or null.
KVRISpecAttrKey_var ValuedKey(KVRISpecAttrAccess* iAttributes, const char* iName) {
  KVRISpecAttrKey_var key;
  if (iAttributes)
    key.Attach(iAttributes->GetAttrKey(iName));
  // With null iAttributes the key is still null, so the test returns before the pointer is used.
  if (!key || !iAttributes->TestAttributeValue(key.get()))
    return KVRISpecAttrKey_var();
  return key;
}

} // namespace

std::unique_ptr<KVRRawCollint> KVRReadRGEIdList(KVRBaseUnknown* iRGE, const char* iName) {
  KVRISpecAttrAccess_var attributes = KVRQueryVar<KVRISpecAttrAccess>(iRGE);
  KVRISpecAttrKey_var key = ValuedKey(attributes.get(), iName);
  if (!key)
    return nullptr;
  // The list from GetListInteger passes to the unique_ptr, and so to the caller, who may change it
  // without touching the stored attribute until it is written back.
  return std::unique_ptr<KVRRawCollint>(attributes->GetListInteger(key.get()));
}

bool KVRWriteRGEIdList(KVRBaseUnknown* iRGE, const char* iName, const KVRRawCollint& iValue) {
  KVRISpecAttrAccess_var attributes = KVRQueryVar<KVRISpecAttrAccess>(iRGE);
  KVRISpecAttrKey_var key = ValuedKey(attributes.get(), iName);
  return key && SUCCEEDED(attributes->SetListInteger(key.get(), iValue));
}
