/*
 * Gives node extensions empty decoration methods to override, and finds the controller by casting
 * the extended object to TreeNode, with null when the cast fails.
 */
#include "frame/KVRNodeExtension.h"

#include "frame/TreeNode.h"
#include "om/KVRRegistration.h"

KVRNodeExtension::~KVRNodeExtension() = default;

void KVRNodeExtension::UpdateElem(KVRNavigInstance*) {}

void KVRNodeExtension::ModifyShortHelp(KVRNavigInstance*) {}

KVRNavigController* KVRNodeExtension::GetController() {
  auto* node = dynamic_cast<kvrhost::TreeNode*>(GetImpl());
  return node ? &node->Controller() : nullptr;
}

KVR_IMPLEMENT_CLASS(KVRNodeExtension, DataExtension, "KVRNull")
