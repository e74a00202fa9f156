// What an object owns besides its own data: its extensions, the forwarders made for them,
// and the block its weak references point at. Internal to the object modeler.
#pragma once

#include "om/KVRDictionary.h"

#include <vector>

namespace kvrom {

struct ExtensionTable {
  struct Extension {
    const KVRMetaClass* meta;
    KVRBaseUnknown* object;
  };
  struct Answer {
    const KVRDictionaryEntry* entry;
    KVRBaseUnknown* answerer;
    void* itf;
    bool owned;
  };
  std::vector<Extension> extensions;
  std::vector<Answer> answers;
};

struct WeakBlock {
  KVRBaseUnknown* object = nullptr;
  unsigned long refs = 1;
};

void ReleaseWeakBlock(WeakBlock* iBlock);

} // namespace kvrom
