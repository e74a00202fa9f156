// The redraw of a sub-node's tree node: its parent first, then itself. A data extension of
// "KVRTPSSubNode".
#pragma once

#include "vis/KVRRedrawObject.h"

class KVR_EXPORT KVRERedrawEventSubNode : public KVRRedrawObject {
  KVR_DECLARE_CLASS(KVRERedrawEventSubNode, KVRRedrawObject)
public:
  void Redraw() override;
};
