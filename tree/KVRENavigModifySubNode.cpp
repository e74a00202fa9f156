/*
 * Refreshes the tree node of a sub-node, taking the kind from the object the instance refers to
 * and applying the icon through the node's own graph interface.
 */
#include "tree/KVRENavigModifySubNode.h"

#include "frame/KVRIGraphNode.h"
#include "frame/KVRTestOutputSwitch.h"
#include "om/KVRRegistration.h"
#include "tree/KVRITPSSubNode.h"
#include "tree/KVRTPSSubNodeResources.h"

void KVRENavigModifySubNode::UpdateElem(KVRNavigInstance* iInstance) {
  if (!iInstance)
    return;
  KVRITPSSubNode_var subNode(iInstance->GetReference());
  KVRTPSSubNodeType kind = 0;
  if (!subNode || FAILED(subNode->GetType(&kind)))
    return;
  KVRIGraphNode_var graphNode(this);
  if (!graphNode)
    return;
  graphNode->SetEmphasis(0);
  // A fixed pixmap is kept, though the emphasis has already been reset.
  if (graphNode->IsPixmapFixed() == 0)
    graphNode->SetPixmap(KVRTPSSubNodeResources::IconName(kind));
  // While the test output switch is on, the controller's depth stays untouched.
  if (!KVRIsTestOutputSwitchOn())
    if (KVRNavigController* controller = GetController())
      controller->SetDepth(0);
}

KVR_IMPLEMENT_CLASS(KVRENavigModifySubNode, DataExtension, "KVRTPSSubNode_node")
KVR_EXTENSION_OF(KVRENavigModifySubNode, "KVRTPSSubNodePPR_node")
KVR_TIE_ENTRY(KVRINavigModify, KVRENavigModifySubNode)
