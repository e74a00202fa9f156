#include "vis/KVRRep.h"

#include "om/KVRRegistration.h"

#include <algorithm>

KVR3DBoundingSphere::KVR3DBoundingSphere(const float iCentre[3], float iRadius)
    : _centre{iCentre[0], iCentre[1], iCentre[2]}, _radius(iRadius) {}

void KVRRep::Destroy() {
  // The caller's reference keeps the rep alive while its bag lets it go.
  if (_father)
    _father->RemoveChild(this);
  Release();
}

KVR3DBagRep::~KVR3DBagRep() {
  for (KVRRep_var& child : _children)
    child->_father = nullptr;
}

void KVR3DBagRep::AddChild(KVRRep& iChild) {
  if (&iChild == this || iChild._father == this)
    return;
  KVRRep_var child(&iChild);
  if (iChild._father)
    iChild._father->RemoveChild(&iChild);
  iChild._father = this;
  _children.push_back(child);
}

void KVR3DBagRep::RemoveChild(KVRRep* iChild) {
  auto found = std::find_if(_children.begin(), _children.end(),
                            [iChild](const KVRRep_var& child) { return child.get() == iChild; });
  if (found == _children.end())
    return;
  iChild->_father = nullptr;
  KVRRep_var keep = *found;
  _children.erase(found);
}

KVR_IMPLEMENT_CLASS(KVRRep, Implementation, "KVRRep")
KVR_IMPLEMENT_CLASS(KVR3DRep, Implementation, "KVR3DRep")
KVR_IMPLEMENT_CLASS(KVR3DBagRep, Implementation, "KVR3DBagRep")
