// A path of model objects from a root down to a leaf, as selection and visualisation hand
// them out (root product, instances, part feature, body, face). A path may branch: several
// brothers under one father. The main line runs from the top through the first child of each
// element down to the leaf. The path holds a reference on every element; elements handed out
// by the walking and indexing calls carry no reference for the caller.
//
// The path keeps one position for walking and editing: above the top, on an element, or
// below an element (one step further down than that element, where InitToLeafElement puts it
// below the leaf).
#pragma once

#include "om/KVRHandler.h"

#include <memory>
#include <vector>

class KVR_EXPORT KVRPathElement : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRPathElement, KVRBaseUnknown)
public:
  KVRPathElement();
  // The same elements in the same tree, each with its own reference; positioned above the top.
  KVRPathElement(const KVRPathElement& iOther);
  KVRPathElement& operator=(const KVRPathElement&) = delete;
  ~KVRPathElement() override;

  // A new copy of the path, with one reference for the caller.
  KVRPathElement* Clone() const;

  // Walking from the top: the first NextChildElement gives the top, each further call the
  // first child of the element given before; null below the leaf.
  void InitToTopElement();
  KVRBaseUnknown* NextChildElement();
  // Walking from the leaf: the first NextFatherElement gives the leaf, each further call the
  // father of the element given before; null above the top.
  void InitToLeafElement();
  void InitToLeafObject() { InitToLeafElement(); }
  KVRBaseUnknown* NextFatherElement();
  // The next brother of the element the position is on; null (position kept) when none.
  KVRBaseUnknown* NextRightElement();

  // The nearest element from the leaf up to the top that answers iIID, or null: FindElement
  // hands it out with a reference for the caller, Search without.
  KVRBaseUnknown* FindElement(const IID& iIID) const;
  KVRBaseUnknown* Search(const IID& iIID) const;

  // Adds iElement as the last child of the element of the position (of the leaf when the
  // position is above the top; the top of an empty path). Right after RemoveElement the new
  // element takes the removed one's place. The position goes on the new element.
  HRESULT AddChildElement(KVRBaseUnknown* iElement);
  // Puts iElement above iChild, between iChild and its father; above the top when iChild is
  // null. E_FAIL when iChild is not in the path.
  HRESULT AddFatherElement(KVRBaseUnknown* iElement, KVRBaseUnknown* iChild = nullptr);
  // Adds iElement as the last brother of the element of the position (of the leaf when the
  // position is above the top); E_FAIL for the top, which has no father. The position goes on
  // the new element.
  HRESULT AddBrotherElement(KVRBaseUnknown* iElement);

  // Removes the first element (top-down) that is the same component as iElement, with
  // everything below it; the position goes on its father (above the top for the top).
  HRESULT RemoveElement(KVRBaseUnknown* iElement);
  // Removes that element alone: its children take its place under its father. The top can
  // only be removed so when it has at most one child. The position goes on the father.
  HRESULT RemoveChildElement(KVRBaseUnknown* iElement);
  // Removes the leaf; the position goes on its father, and a child added next becomes the
  // new leaf.
  HRESULT RemoveLeafElement();

  // Number of elements, brothers included.
  int GetSize() const;
  // Element iIndex (from 0) in top-down order, a father before its children and brothers from
  // left to right; null out of range.
  KVRBaseUnknown* operator[](int iIndex) const;

  // A new path (one reference for the caller) from the top down to the nearest main-line
  // element above or at the leaf whose late type or class chain is iClassName or that answers
  // the interface of that name; null when none.
  KVRPathElement* GetSubPath(const char* iClassName) const;

private:
  struct Node {
    KVRBaseUnknown_var object;
    Node* father = nullptr;
    std::vector<std::unique_ptr<Node>> children;
  };
  enum class Where { AboveTop, On, Below };

  static std::unique_ptr<Node> CopyTree(const Node& iNode, Node* iFather);
  Node* Leaf() const;
  Node* Find(KVRBaseUnknown* iElement) const;
  // The node the position designates for adding; the leaf above the top.
  Node* Anchor() const;
  Node* FindFromLeaf(const IID& iIID) const;
  // Takes iNode out of its father (or the top) and hands it over; the position goes on the
  // father, and the place is kept for the next AddChildElement.
  std::unique_ptr<Node> Detach(Node* iNode);
  void MoveTo(Where iWhere, Node* iNode);

  std::unique_ptr<Node> _top;
  Where _where = Where::AboveTop;
  Node* _node = nullptr;
  // Where the next AddChildElement on _node inserts, after a removal; -1 for the end.
  int _insertAt = -1;
};

KVR_DECLARE_HANDLER(KVRPathElement);
