#include "vis/KVRRep.h"

#include "om/KVRRegistration.h"
#include "vis/KVRExtIVisu.h"

#include <algorithm>

KVR3DBoundingSphere::KVR3DBoundingSphere(const float iCentre[3], float iRadius)
    : _centre{iCentre[0], iCentre[1], iCentre[2]}, _radius(iRadius) {}

KVRRep::~KVRRep() {
  for (KVRRep_var& child : _children)
    child->_parents.Remove(this);
}

void KVRRep::Destroy() {
  // The bags and the cache may hold the last references: keep the rep while it leaves them.
  KVRRep_var keep(this);
  _destroyed = true;
  const bool held = !_parents.empty() || _cache;
  while (!_parents.empty())
    _parents.back()->RemoveChildRep(this);
  if (_cache)
    _cache->ForgetRep(this);
  // A rep that no bag or cache owned is its caller's: the caller's reference goes.
  if (!held)
    Release();
}

bool KVRRep::AddChildRep(KVRRep& iChild) {
  if (&iChild == this || iChild._parents.Contains(this))
    return false;
  _children.emplace_back(&iChild);
  iChild._parents.Add(this);
  return true;
}

bool KVRRep::RemoveChildRep(KVRRep* iChild) {
  if (!iChild)
    return false;
  // From the end: bags are mostly emptied from their last child.
  auto found = std::find_if(_children.rbegin(), _children.rend(),
                            [iChild](const KVRRep_var& child) { return child.get() == iChild; });
  if (found == _children.rend())
    return false;
  iChild->_parents.Remove(this);
  KVRRep_var keep = *found;
  _children.erase(std::next(found).base());
  return true;
}

KVR_IMPLEMENT_CLASS(KVRRep, Implementation, "KVRRep")
KVR_IMPLEMENT_CLASS(KVR3DRep, Implementation, "KVR3DRep")
KVR_IMPLEMENT_CLASS(KVR3DBagRep, Implementation, "KVR3DBagRep")
