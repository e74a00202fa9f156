/*
 * Routes a sub-node's redraw event to RedrawParent first, then to the inherited Redraw.
 */
#include "tree/KVRERedrawEventSubNode.h"

#include "om/KVRRegistration.h"

void KVRERedrawEventSubNode::Redraw() {
  RedrawParent();
  KVRRedrawObject::Redraw();
}

KVR_IMPLEMENT_CLASS(KVRERedrawEventSubNode, DataExtension, "KVRTPSSubNode")
KVR_TIE_ENTRY(KVRIRedrawEvent, KVRERedrawEventSubNode)
