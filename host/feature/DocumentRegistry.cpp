/*
 * Holds the documents of a session in the order they were added.
 */
#include "feature/DocumentRegistry.h"

#include <algorithm>

namespace kvrhost {

void DocumentRegistry::Add(Document* iDocument) {
  if (iDocument)
    _documents.emplace_back(static_cast<KVRBaseUnknown*>(iDocument));
}

void DocumentRegistry::Close(Document* iDocument) {
  // Converted once to the base pointer that the entries store, so the comparison is by object
  // identity; each entry for that document goes.
  KVRBaseUnknown* target = iDocument;
  std::erase_if(_documents, [target](const KVRBaseUnknown_var& d) { return d.get() == target; });
}

std::vector<Document*> DocumentRegistry::Documents() const {
  std::vector<Document*> documents;
  for (const KVRBaseUnknown_var& document : _documents)
    documents.push_back(dynamic_cast<Document*>(document.get()));
  return documents;
}

} // namespace kvrhost
