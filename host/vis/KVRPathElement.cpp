/*
 * Keeps a path as a tree in which a father owns its children through unique_ptr and a child points
 * back with a raw pointer. Walking and editing share one position (_where, _node), which MoveTo
 * changes, so an edit also decides where the next walk step or addition starts. Searches by
 * interface climb from the leaf through the father pointers, while Find and the index operator go
 * top-down through the branches too. Removals go through Detach, which remembers the freed place
 * for the next AddChildElement.
 */
#include "vis/KVRPathElement.h"

#include "om/KVRRegistration.h"

#include <algorithm>
#include <functional>

namespace {

// Whether an element answers an interface. The query's reference is on the component, so the
// element gives it back.
bool Answers(KVRBaseUnknown* iElement, const IID& iIID) {
  void* itf = nullptr;
  if (!iElement || FAILED(iElement->QueryInterface(iIID, &itf)) || !itf)
    return false;
  iElement->Release();
  return true;
}

} // namespace

KVRPathElement::KVRPathElement() = default;

// Only the tree is copied; the position and the insertion place keep their defaults, whatever the
// source's were.
KVRPathElement::KVRPathElement(const KVRPathElement& iOther) : KVRBaseUnknown() {
  if (iOther._top)
    _top = CopyTree(*iOther._top, nullptr);
}

KVRPathElement::~KVRPathElement() = default;

// The father pointers must lead to the copied nodes, not the source's. The address of a copy stays
// valid while the vectors grow, because they hold unique_ptrs and not the nodes themselves.
std::unique_ptr<KVRPathElement::Node> KVRPathElement::CopyTree(const Node& iNode, Node* iFather) {
  auto copy = std::make_unique<Node>();
  copy->object = iNode.object;
  copy->father = iFather;
  for (const auto& child : iNode.children)
    copy->children.push_back(CopyTree(*child, copy.get()));
  return copy;
}

KVRPathElement* KVRPathElement::Clone() const {
  return new KVRPathElement(*this);
}

// Keeps the rule that _node is null exactly when the position is above the top: a null node turns
// any request into AboveTop. Each move also forgets the remembered insertion place.
void KVRPathElement::MoveTo(Where iWhere, Node* iNode) {
  _where = iNode ? iWhere : Where::AboveTop;
  _node = iNode;
  _insertAt = -1;
}

KVRPathElement::Node* KVRPathElement::Leaf() const {
  Node* node = _top.get();
  while (node && !node->children.empty())
    node = node->children.front().get();
  return node;
}

void KVRPathElement::InitToTopElement() {
  MoveTo(Where::AboveTop, nullptr);
}

KVRBaseUnknown* KVRPathElement::NextChildElement() {
  switch (_where) {
  case Where::AboveTop:
    // For an empty path the null top leaves the position above the top, and the answer is null.
    MoveTo(Where::On, _top.get());
    break;
  case Where::On:
    if (_node->children.empty())
      MoveTo(Where::Below, _node);
    else
      MoveTo(Where::On, _node->children.front().get());
    break;
  case Where::Below:
    break;
  }
  return _where == Where::On ? _node->object.get() : nullptr;
}

void KVRPathElement::InitToLeafElement() {
  MoveTo(Where::Below, Leaf());
}

KVRBaseUnknown* KVRPathElement::NextFatherElement() {
  switch (_where) {
  case Where::AboveTop:
    return nullptr;
  case Where::Below:
    // From below an element the first step up lands on that element itself, which is how the leaf
    // comes out first after InitToLeafElement.
    MoveTo(Where::On, _node);
    break;
  case Where::On:
    MoveTo(Where::On, _node->father);
    break;
  }
  return _where == Where::On ? _node->object.get() : nullptr;
}

KVRBaseUnknown* KVRPathElement::NextRightElement() {
  if (_where != Where::On || !_node->father)
    return nullptr;
  auto& brothers = _node->father->children;
  auto self = std::find_if(brothers.begin(), brothers.end(),
                           [this](const std::unique_ptr<Node>& n) { return n.get() == _node; });
  if (self == brothers.end() || ++self == brothers.end())
    return nullptr;
  MoveTo(Where::On, self->get());
  return _node->object.get();
}

KVRPathElement::Node* KVRPathElement::FindFromLeaf(const IID& iIID) const {
  for (Node* node = Leaf(); node; node = node->father)
    if (Answers(node->object, iIID))
      return node;
  return nullptr;
}

KVRBaseUnknown* KVRPathElement::FindElement(const IID& iIID) const {
  Node* node = FindFromLeaf(iIID);
  if (!node)
    return nullptr;
  node->object->AddRef();
  return node->object.get();
}

KVRBaseUnknown* KVRPathElement::Search(const IID& iIID) const {
  Node* node = FindFromLeaf(iIID);
  return node ? node->object.get() : nullptr;
}

// On and below an element both give that element, so this is null only for an empty path.
KVRPathElement::Node* KVRPathElement::Anchor() const {
  return _where == Where::AboveTop ? Leaf() : _node;
}

HRESULT KVRPathElement::AddChildElement(KVRBaseUnknown* iElement) {
  if (!iElement)
    return E_INVALIDARG;
  auto node = std::make_unique<Node>();
  node->object = iElement;
  Node* father = Anchor();
  Node* added = node.get();
  if (!father) {
    _top = std::move(node);
  } else {
    node->father = father;
    auto& children = father->children;
    // With children A, B, C, removing B leaves _insertAt at 1, and adding D then gives A, D, C.
    // With -1 the new element goes to the end.
    const bool inPlace = _insertAt >= 0 && _insertAt <= static_cast<int>(children.size());
    children.insert(inPlace ? children.begin() + _insertAt : children.end(), std::move(node));
  }
  MoveTo(Where::On, added);
  return S_OK;
}

HRESULT KVRPathElement::AddFatherElement(KVRBaseUnknown* iElement, KVRBaseUnknown* iChild) {
  if (!iElement)
    return E_INVALIDARG;
  Node* child = iChild ? Find(iChild) : _top.get();
  if (iChild && !child)
    return E_FAIL;
  auto node = std::make_unique<Node>();
  node->object = iElement;
  if (!child) { // an empty path
    _top = std::move(node);
    return S_OK;
  }
  // The slot is the unique_ptr that owns the child, in its father's list or _top. Moving the child
  // out and the new node in reuses the same slot, so the brothers keep their order. The reference
  // stays valid because the father's vector is not resized in between. The walking position does
  // not move.
  Node* father = child->father;
  std::unique_ptr<Node>& slot =
      father ? *std::find_if(father->children.begin(), father->children.end(),
                             [child](const std::unique_ptr<Node>& n) { return n.get() == child; })
             : _top;
  node->father = father;
  child->father = node.get();
  node->children.push_back(std::move(slot));
  slot = std::move(node);
  return S_OK;
}

HRESULT KVRPathElement::AddBrotherElement(KVRBaseUnknown* iElement) {
  if (!iElement)
    return E_INVALIDARG;
  Node* self = Anchor();
  if (!self || !self->father)
    return E_FAIL;
  auto node = std::make_unique<Node>();
  node->object = iElement;
  node->father = self->father;
  Node* added = node.get();
  self->father->children.push_back(std::move(node));
  MoveTo(Where::On, added);
  return S_OK;
}

// Depth-first, a father before its children. KVRComCmp compares components, so a pointer to
// another interface of the same object matches too.
KVRPathElement::Node* KVRPathElement::Find(KVRBaseUnknown* iElement) const {
  if (!iElement)
    return nullptr;
  std::function<Node*(Node*)> visit = [&](Node* iNode) -> Node* {
    if (KVRComCmp(iNode->object.get(), iElement))
      return iNode;
    for (const auto& child : iNode->children)
      if (Node* found = visit(child.get()))
        return found;
    return nullptr;
  };
  return _top ? visit(_top.get()) : nullptr;
}

std::unique_ptr<KVRPathElement::Node> KVRPathElement::Detach(Node* iNode) {
  Node* father = iNode->father;
  std::unique_ptr<Node> detached;
  int place = -1;
  if (!father) {
    detached = std::move(_top);
  } else {
    auto& children = father->children;
    auto self = std::find_if(children.begin(), children.end(),
                             [iNode](const std::unique_ptr<Node>& n) { return n.get() == iNode; });
    place = static_cast<int>(self - children.begin());
    detached = std::move(*self);
    children.erase(self);
  }
  MoveTo(Where::On, father);
  // Must follow MoveTo, which resets _insertAt to -1. Removing the top leaves -1, as it has no
  // place among brothers.
  _insertAt = place;
  return detached;
}

HRESULT KVRPathElement::RemoveElement(KVRBaseUnknown* iElement) {
  Node* node = Find(iElement);
  if (!node)
    return E_FAIL;
  // The returned owner is dropped at once, which destroys the node with its whole subtree and
  // releases the references held there.
  Detach(node);
  return S_OK;
}

HRESULT KVRPathElement::RemoveChildElement(KVRBaseUnknown* iElement) {
  Node* node = Find(iElement);
  if (!node)
    return E_FAIL;
  // Checked before anything is detached, so a refusal leaves the path unchanged: _top can hold
  // only one of the children.
  if (!node->father && node->children.size() > 1)
    return E_FAIL;
  Node* father = node->father;
  std::unique_ptr<Node> removed = Detach(node);
  // Saved now, because the MoveTo at the end clears it.
  const int place = _insertAt;
  if (!father) {
    if (!removed->children.empty()) {
      _top = std::move(removed->children.front());
      _top->father = nullptr;
    }
    MoveTo(Where::AboveTop, nullptr);
    return S_OK;
  }
  auto at = father->children.begin() + place;
  for (auto& child : removed->children) {
    child->father = father;
    // insert may reallocate the vector, so the iterator is taken from its result; the + 1 keeps
    // the children in order. If B in A, B, C has children X and Y, its place is 1: X goes in at 1,
    // Y at 2, giving A, X, Y, C.
    at = father->children.insert(at, std::move(child)) + 1;
  }
  MoveTo(Where::On, father);
  return S_OK;
}

HRESULT KVRPathElement::RemoveLeafElement() {
  Node* leaf = Leaf();
  if (!leaf)
    return E_FAIL;
  // The leaf is a first child, so the kept place is 0. A child added next goes before any brothers
  // and therefore continues the main line.
  Detach(leaf);
  return S_OK;
}

int KVRPathElement::GetSize() const {
  std::function<int(const Node&)> count = [&](const Node& iNode) {
    int size = 1;
    for (const auto& child : iNode.children)
      size += count(*child);
    return size;
  };
  return _top ? count(*_top) : 0;
}

KVRBaseUnknown* KVRPathElement::operator[](int iIndex) const {
  if (iIndex < 0 || !_top)
    return nullptr;
  int remaining = iIndex;
  std::function<Node*(Node*)> visit = [&](Node* iNode) -> Node* {
    // Counts down over the visited elements. For a top T with children A and B, where A has a
    // child A1, index 3 passes T, A and A1 and stops on B.
    if (remaining-- == 0)
      return iNode;
    for (const auto& child : iNode->children)
      if (Node* found = visit(child.get()))
        return found;
    return nullptr;
  };
  Node* node = visit(_top.get());
  return node ? node->object.get() : nullptr;
}

KVRPathElement* KVRPathElement::GetSubPath(const char* iClassName) const {
  if (!iClassName)
    return nullptr;
  // The name is tried both as a class, through IsAKindOf, and as an interface, through the
  // identifier derived from it.
  const IID named = kvrom_detail::IIDFromName(iClassName);
  Node* end = Leaf();
  for (; end; end = end->father)
    if (end->object->IsAKindOf(iClassName) || Answers(end->object, named))
      break;
  if (!end)
    return nullptr;
  // Collected from the found element upwards, then added in reverse. Each addition moves the
  // position onto the new element, so the next one lands below it. Brothers beside this line are
  // not copied.
  std::vector<Node*> line;
  for (Node* node = end; node; node = node->father)
    line.push_back(node);
  auto* path = new KVRPathElement;
  for (auto node = line.rbegin(); node != line.rend(); ++node)
    path->AddChildElement((*node)->object);
  // The additions leave the position on the last element; this lets the caller start walking from
  // the top.
  path->InitToTopElement();
  return path;
}

KVR_IMPLEMENT_CLASS(KVRPathElement, Implementation, "KVRPathElement")
