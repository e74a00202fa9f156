#include "vis/KVRRep.h"

#include <algorithm>
#include <cstring>

KVR3DBoundingSphere::KVR3DBoundingSphere(const float iCentre[3], float iRadius)
    : _centre{iCentre[0], iCentre[1], iCentre[2]}, _radius(iRadius) {}

KVRRep::~KVRRep() = default;

int KVRRep::IsAKindOf(const char* iClassName) const {
  return iClassName && std::strcmp(iClassName, "KVRRep") == 0;
}

void KVRRep::Destroy() {
  if (_father) {
    auto& brothers = _father->_children;
    brothers.erase(std::remove(brothers.begin(), brothers.end(), this), brothers.end());
    _father = nullptr;
  }
  delete this;
}

int KVR3DRep::IsAKindOf(const char* iClassName) const {
  return (iClassName && std::strcmp(iClassName, "KVR3DRep") == 0) || KVRRep::IsAKindOf(iClassName);
}

int KVR3DBagRep::IsAKindOf(const char* iClassName) const {
  return (iClassName && std::strcmp(iClassName, "KVR3DBagRep") == 0) ||
         KVR3DRep::IsAKindOf(iClassName);
}

void KVR3DBagRep::AddChild(KVRRep* iChild) {
  if (!iChild || iChild == this || iChild->_father == this)
    return;
  if (KVR3DBagRep* former = iChild->_father) {
    auto& brothers = former->_children;
    brothers.erase(std::remove(brothers.begin(), brothers.end(), iChild), brothers.end());
  }
  iChild->_father = this;
  _children.push_back(iChild);
}

KVR3DBagRep::~KVR3DBagRep() {
  // The children go with the bag.
  for (KVRRep* child : _children) {
    child->_father = nullptr;
    child->Destroy();
  }
}
