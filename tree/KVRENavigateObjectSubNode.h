// A sub-node in the specification tree: its label and its members as children, captures and
// views sorted by name when the editor setting asks. A code extension of "KVRTPSSubNode".
#pragma once

#include "frame/KVRINavigateObject.h"

class KVR_EXPORT KVRENavigateObjectSubNode : public KVRINavigateObject {
  KVR_DECLARE_CLASS(KVRENavigateObjectSubNode, KVRBaseUnknown, KVRINavigateObject)
public:
  KVRListValKVRUnicodeString* GetIdentificators() override;
  KVRListValKVRBaseUnknown_var* GetChildren() override;
};
