// The label of a sub-node in the specification tree: the message of its kind's key in the
// catalog "KVRTPS" (the Datums and ReferenceFrames keys chosen by record level, TTRS versioning
// and standard), or "KVRTPSSubNode" when there is none. A code extension of "KVRTPSSubNode".
#pragma once

#include "feature/KVRIAlias.h"

class KVR_EXPORT KVREAliasSubNode : public KVRIAlias {
  KVR_DECLARE_CLASS(KVREAliasSubNode, KVRBaseUnknown, KVRIAlias)
public:
  KVRUnicodeString GetAlias() override;
};
