// Message catalogs: one file per catalog, <resources>/msgcatalog/<Catalog>.msg, UTF-8, with
// lines
//     // a comment
//     Key = "text with /P1 and /P2";
// A later line for the same key replaces an earlier one. Catalogs are read on first use and
// kept until kvrhost::ReloadCatalogs.
#pragma once

#include "system/KVRString.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRMsgCatalog {
public:
  // The text of iKey in iCatalog, or iDefaultText when the catalog or the key is missing. In
  // either text, /Pn (n from 1 to iParameterCount) is replaced by iParameters[n - 1]; other /Pn
  // stay as written and substituted parameters are not scanned again.
  static KVRUnicodeString BuildMessage(const KVRString& iCatalog, const KVRString& iKey,
                                       const KVRUnicodeString* iParameters = nullptr,
                                       int iParameterCount = 0,
                                       const KVRUnicodeString& iDefaultText = KVRUnicodeString());
};

namespace kvrhost {
// The text of iKey in the catalog file <iCatalog><iExtension> (".msg" for messages, ".rsc" for
// resources); false when the file or the key is missing.
KVR_EXPORT bool FindCatalogEntry(const std::string& iCatalog, const std::string& iExtension,
                                 const std::string& iKey, KVRUnicodeString& oText);
// Forgets the catalogs read so far; the next message reads them again.
KVR_EXPORT void ReloadCatalogs();
} // namespace kvrhost
