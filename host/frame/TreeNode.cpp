/*
 * Derives a node's late type from the object it shows, keeps its child nodes alive and records its
 * drawing calls. The constructor wraps the object in a navigation instance, and Log later reads
 * the object back from there to name it. The drawing setters change the state first and then log.
 */
#include "frame/TreeNode.h"

#include "fixture/CallLog.h"
#include "om/KVRRegistration.h"
#include "vis/KVRNotification.h"

namespace kvrhost {

namespace {

// A null object, or one without a late type, counts as KVRBaseUnknown, which gives
// "KVRBaseUnknown_node", or "KVRBaseUnknownPPR_node" in a process.
std::string NodeLateType(IUnknown* iObject, bool iInProcess) {
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
  const char* lateType = object && object->IsA() ? object->IsA() : "KVRBaseUnknown";
  return std::string(lateType) + (iInProcess ? "PPR_node" : "_node");
}

} // namespace

TreeNode::TreeNode(IUnknown* iObject, bool iInProcess)
    : ModelObject(NodeLateType(iObject, iInProcess)) {
  _instance.Attach(new KVRNavigInstance(iObject));
}

TreeNode::~TreeNode() = default;

void TreeNode::AddChild(TreeNode* iChild) {
  if (iChild)
    _children.emplace_back(static_cast<KVRBaseUnknown*>(static_cast<ModelObject*>(iChild)));
}

// The pointers are borrowed: they hold no reference, and this node's own handlers keep the
// children alive.
std::vector<TreeNode*> TreeNode::Children() const {
  std::vector<TreeNode*> children;
  for (const KVRBaseUnknown_var& child : _children)
    children.push_back(dynamic_cast<TreeNode*>(child.get()));
  return children;
}

void TreeNode::Log(const std::string& iCall) const {
  CallLog::Record("GraphNode " + DescribeObject(Object()) + " " + iCall);
}

HRESULT TreeNode::SetEmphasis(int iEmphasis) {
  _emphasis = iEmphasis;
  Log("SetEmphasis " + std::to_string(iEmphasis));
  return S_OK;
}

HRESULT TreeNode::SetPixmap(const KVRString& iIconName) {
  _icon = iIconName.str();
  Log("SetPixmap " + _icon);
  return S_OK;
}

HRESULT TreeNode::ClearMasks() {
  _masks.clear();
  Log("ClearMasks");
  return S_OK;
}

// The name alone is kept, so adding a mask twice leaves one entry but two log lines. Position and
// mode go to the log and nowhere else.
HRESULT TreeNode::AddMask(const KVRString& iMaskName, int iX, int iY, int iMode) {
  _masks.insert(iMaskName.str());
  Log("AddMask " + iMaskName.str() + " " + std::to_string(iX) + " " + std::to_string(iY) + " " +
      std::to_string(iMode));
  return S_OK;
}

} // namespace kvrhost

using kvrhost::TreeNode;
KVR_IMPLEMENT_CLASS(TreeNode, Implementation, "KVRTreeNode")
