// The host's specification tree navigator: it expands an object as the host does. A node is
// made for the object; its labels come from the object's KVRINavigateObject (else its alias,
// else its late type), the node's KVRINavigModify decorates it, and the objects that the
// object lists as children are expanded the same way below it. An object that comes back on
// its own branch is shown without children, so a cycle in the model ends.
#pragma once

#include "frame/TreeNode.h"

namespace kvrhost {

class KVR_EXPORT Navigator {
public:
  // iInProcess: the tree of a process document ("..PPR_node" node late types).
  explicit Navigator(bool iInProcess = false) : _inProcess(iInProcess) {}

  // The tree of iRoot down to iDepth levels below it; the navigator holds it until the next
  // expansion or its end. Null for a null object.
  TreeNode* Expand(IUnknown* iRoot, int iDepth = 64);
  TreeNode* Root() const { return dynamic_cast<TreeNode*>(_root.get()); }

private:
  TreeNode* ExpandNode(KVRBaseUnknown* iObject, int iDepth,
                       std::vector<KVRBaseUnknown*>& ioBranch);

  bool _inProcess;
  KVRBaseUnknown_var _root;
};

} // namespace kvrhost
