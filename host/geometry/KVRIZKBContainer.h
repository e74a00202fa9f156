// The geometric container of a part, as the tag lookup sees it.
#pragma once

#include "om/KVRHandler.h"

// Search option of GetObjectFromTag that accepts bodies only.
inline constexpr int KVRZKBSearchBodies = 0x8000004;

class KVR_EXPORT KVRIZKBContainer : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIZKBContainer, KVRBaseUnknown)
public:
  // The body or cell of a tag; with KVRZKBSearchBodies only a body. Null when none.
  virtual KVRBaseUnknown_var GetObjectFromTag(unsigned long iTag, int iSearch) = 0;
};
KVR_DECLARE_HANDLER(KVRIZKBContainer);
