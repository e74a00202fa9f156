// The documents of a session, in load order. The session holds them; whoever loaded a
// document closes it (the model builder closes what it made when it goes).
#pragma once

#include "feature/Document.h"

#include <vector>

namespace kvrhost {

class KVR_EXPORT DocumentRegistry {
public:
  void Add(Document* iDocument);
  void Close(Document* iDocument);
  void CloseAll() { _documents.clear(); }
  std::vector<Document*> Documents() const;

private:
  std::vector<KVRBaseUnknown_var> _documents;
};

} // namespace kvrhost
