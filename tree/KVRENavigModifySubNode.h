// The icon of a sub-node's tree node, and its depth: a data extension of the sub-node's node
// late types ("KVRTPSSubNode_node", "KVRTPSSubNodePPR_node").
#pragma once

#include "frame/KVRNodeExtension.h"

class KVR_EXPORT KVRENavigModifySubNode : public KVRNodeExtension {
  KVR_DECLARE_CLASS(KVRENavigModifySubNode, KVRNodeExtension)
public:
  void UpdateElem(KVRNavigInstance* iInstance) override;
};
