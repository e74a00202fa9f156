// A node of the specification tree: an object of late type "<late type of the shown object>_node"
// ("..PPR_node" in a process), holding its navigation instance, its controller, its labels, its
// drawing (emphasis, icon, overlay masks as a set) and its child nodes. Its drawing calls are
// logged as "GraphNode <object> <call>".
#pragma once

#include "feature/ModelObject.h"
#include "frame/KVRIGraphNode.h"
#include "frame/KVRINavigElement.h"
#include "frame/KVRNavigController.h"

#include <set>
#include <string>
#include <vector>

namespace kvrhost {

class KVR_EXPORT TreeNode : public ModelObject, public KVRIGraphNode, public KVRINavigElement {
  KVR_DECLARE_CLASS(TreeNode, ModelObject, KVRIGraphNode, KVRINavigElement)
public:
  TreeNode(IUnknown* iObject, bool iInProcess);
  ~TreeNode() override;

  KVRBaseUnknown* Object() const { return _instance->GetReference(); }
  KVRNavigController& Controller() { return _controller; }
  std::vector<std::string>& Labels() { return _labels; }
  const std::vector<std::string>& Labels() const { return _labels; }
  const std::string& Icon() const { return _icon; }
  int Emphasis() const { return _emphasis; }
  const std::set<std::string>& Masks() const { return _masks; }
  // The icon cannot be set from outside while fixed.
  void SetPixmapFixed(bool iFixed) { _fixed = iFixed; }
  void AddChild(TreeNode* iChild);
  std::vector<TreeNode*> Children() const;

  // KVRIGraphNode
  HRESULT SetEmphasis(int iEmphasis) override;
  HRESULT SetPixmap(const KVRString& iIconName) override;
  HRESULT ClearMasks() override;
  HRESULT AddMask(const KVRString& iMaskName, int iX, int iY, int iMode) override;
  int IsPixmapFixed() override { return _fixed ? 1 : 0; }
  // KVRINavigElement
  KVRNavigInstance* GetNavigInstance() override { return _instance.get(); }

private:
  void Log(const std::string& iCall) const;

  KVRHandler<KVRNavigInstance> _instance;
  KVRNavigController _controller;
  std::vector<std::string> _labels;
  std::string _icon;
  int _emphasis = 0;
  bool _fixed = false;
  std::set<std::string> _masks;
  std::vector<KVRBaseUnknown_var> _children;
};

} // namespace kvrhost
