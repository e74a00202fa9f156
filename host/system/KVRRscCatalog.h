// Resource catalogs: one file per catalog, <resources>/msgcatalog/<Catalog>.rsc, with the
// lines of message catalogs (Key = "resource";). They name resources such as icons.
#pragma once

#include "system/KVRString.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRRscCatalog {
public:
  // The resource of iKey in iCatalog, its /Pn replaced by the parameters as in messages.
  // S_OK when the resource exists; otherwise E_FAIL with the empty text.
  static HRESULT BuildResource(const KVRString& iCatalog, const KVRString& iKey,
                               KVRUnicodeString& oResource,
                               const KVRUnicodeString* iParameters = nullptr,
                               int iParameterCount = 0);
};
