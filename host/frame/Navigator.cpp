/*
 * Builds a tree of nodes for an object by depth-first recursion. Expand lets go of the tree it
 * held, starts ExpandNode with an empty branch and keeps the new root; deeper nodes are kept by
 * their parents through AddChild. The branch lists the objects from the root down to the one being
 * expanded.
 */
#include "frame/Navigator.h"

#include "feature/KVRIAlias.h"
#include "frame/KVRINavigModify.h"
#include "frame/KVRINavigateObject.h"

#include <algorithm>
#include <memory>

namespace kvrhost {

TreeNode* Navigator::Expand(IUnknown* iRoot, int iDepth) {
  _root = nullptr;
  KVRBaseUnknown_var root = MakeBaseUnknownVar(iRoot);
  if (!root)
    return nullptr;
  std::vector<KVRBaseUnknown*> branch;
  TreeNode* node = ExpandNode(root->GetImpl(), iDepth, branch);
  _root.Attach(static_cast<ModelObject*>(node));
  return node;
}

TreeNode* Navigator::ExpandNode(KVRBaseUnknown* iObject, int iDepth,
                                std::vector<KVRBaseUnknown*>& ioBranch) {
  auto* node = new TreeNode(iObject, _inProcess);
  KVRINavigateObject_var navigate(iObject);
  std::unique_ptr<KVRListValKVRBaseUnknown_var> children;
  if (navigate) {
    std::unique_ptr<KVRListValKVRUnicodeString> labels(navigate->GetIdentificators());
    if (labels)
      for (int i = 1; i <= labels->Size(); ++i)
        node->Labels().push_back((*labels)[i].ConvertToUTF8());
    children.reset(navigate->GetChildren());
  } else if (KVRIAlias_var alias = iObject; alias) {
    node->Labels().push_back(alias->GetAlias().ConvertToUTF8());
  } else {
    node->Labels().push_back(iObject->IsA() ? iObject->IsA() : "?");
  }
  if (KVRINavigModify_var modify(static_cast<ModelObject*>(node)); modify)
    modify->UpdateElem(node->GetNavigInstance());

  // Just the current branch is searched, so an object met on two separate branches is expanded in
  // both. If A lists B and B lists A, the tree is A, B, A, and the second A gets no children.
  const bool onBranch =
      std::find(ioBranch.begin(), ioBranch.end(), iObject) != ioBranch.end();
  // At depth 0 a node still has its labels but no children.
  if (children && iDepth > 0 && !onBranch) {
    ioBranch.push_back(iObject);
    for (int i = 1; i <= children->Size(); ++i) {
      KVRBaseUnknown* child = (*children)[i].get();
      if (!child)
        continue;
      // Holds the new node's first reference until AddChild has stored its own.
      KVRBaseUnknown_var childNode;
      childNode.Attach(static_cast<ModelObject*>(ExpandNode(child->GetImpl(), iDepth - 1, ioBranch)));
      node->AddChild(dynamic_cast<TreeNode*>(childNode.get()));
    }
    ioBranch.pop_back();
  }
  return node;
}

} // namespace kvrhost
