/*
 * Looks the key up in the catalog's .rsc file, then passes the resource to BuildMessage as the
 * default text, so that messages and resources share one way of replacing parameters.
 */
#include "system/KVRRscCatalog.h"

#include "system/KVRMsgCatalog.h"

HRESULT KVRRscCatalog::BuildResource(const KVRString& iCatalog, const KVRString& iKey,
                                     KVRUnicodeString& oResource,
                                     const KVRUnicodeString* iParameters, int iParameterCount) {
  KVRUnicodeString resource;
  if (!kvrhost::FindCatalogEntry(iCatalog.str(), ".rsc", iKey.str(), resource)) {
    oResource = KVRUnicodeString();
    return E_FAIL;
  }
  // Parameters are put in the way messages put them.
  oResource = KVRMsgCatalog::BuildMessage("", "", iParameters, iParameterCount, resource);
  return S_OK;
}
