/*
 * Holds the bodies of a geometric container and finds objects by tag. NewBody gives a body its
 * back pointer and tag entry; RemoveBody takes both away, along with the tag entries of its cells.
 * The tag map holds plain pointers, so an entry has to go before its object does.
 */
#include "geometry/GeometricContainer.h"

#include "feature/Container.h"
#include "geometry/CellMap.h"
#include "om/KVRRegistration.h"

#include <algorithm>

namespace kvrhost {

GeometricContainer::GeometricContainer(Container* iOwner)
    : ModelObject("KVRGeometricContainer"), _owner(static_cast<KVRBaseUnknown*>(iOwner)) {}

GeometricContainer::~GeometricContainer() {
  // A body may outlive the container through a reference held elsewhere. Clearing the back pointer
  // lets its cells answer with a null document instead of following a dead pointer.
  for (KVRHandler<Body>& body : _bodies)
    body->_container = nullptr;
}

Document* GeometricContainer::GetDocument() const {
  auto* owner = dynamic_cast<Container*>(_owner.Get());
  return owner ? owner->GetDocument() : nullptr;
}

Body* GeometricContainer::NewBody(short iDimension) {
  KVRHandler<Body> body;
  // Attach takes over the reference that came with new, and the list adds its own. The returned
  // pointer is therefore borrowed and stays valid while the container holds the body.
  body.Attach(new Body(iDimension));
  body->_container = this;
  Index(body.get());
  _bodies.push_back(body);
  return body.get();
}

Body* GeometricContainer::AddTransformedCopy(const Body& iSource, const KVRMathTransformation& iT,
                                             CellMap& oMap) {
  Body* copy = NewBody(iSource._dimension);
  iSource.CopyInto(*copy, iT, oMap);
  return copy;
}

ModelObject* GeometricContainer::FindByTag(unsigned long iTag) const {
  const auto found = _byTag.find(iTag);
  return found == _byTag.end() ? nullptr : found->second;
}

KVRBaseUnknown_var GeometricContainer::GetObjectFromTag(unsigned long iTag, int iSearch) {
  ModelObject* object = FindByTag(iTag);
  // A body search refuses the tag of a cell; other search values accept any indexed object.
  if (!object || (iSearch == KVRZKBSearchBodies && !dynamic_cast<Body*>(object)))
    return nullptr;
  return KVRBaseUnknown_var(object);
}

void GeometricContainer::GetBodies(KVRListPtrKVRBody& oBodies) {
  for (KVRHandler<Body>& body : _bodies)
    oBodies.Append(KVRBody_var(static_cast<KVRBody*>(body.get())));
}

HRESULT GeometricContainer::RemoveBody(KVRBody* iBody) {
  if (!iBody)
    return E_INVALIDARG;
  const auto found = std::find_if(_bodies.begin(), _bodies.end(), [iBody](const auto& iHeld) {
    // Both sides are compared as KVRBody pointers, because the bases of one object can lie at
    // different addresses.
    return static_cast<KVRBody*>(iHeld.get()) == iBody;
  });
  if (found == _bodies.end())
    return E_FAIL;
  Body* body = found->get();
  Unindex(body);
  for (Cell* cell : body->_faces)
    Unindex(cell);
  for (Cell* cell : body->_edges)
    Unindex(cell);
  for (Cell* cell : body->_vertices)
    Unindex(cell);
  body->_container = nullptr;
  // This drops the container's reference, perhaps the last one, so the tags and the back pointer
  // are dealt with first.
  _bodies.erase(found);
  return S_OK;
}

void GeometricContainer::Index(ModelObject* iObject) {
  _byTag[iObject->Tag()] = iObject;
}

void GeometricContainer::Unindex(ModelObject* iObject) {
  _byTag.erase(iObject->Tag());
}

} // namespace kvrhost

HRESULT KVRCreateZKBContainer(double iResolution, KVRGeoFactory** oFactory) {
  if (!oFactory)
    return E_FAIL;
  *oFactory = nullptr;
  // Written as a negation, the test refuses NaN as well as zero and negative values.
  if (!(iResolution > 0))
    return E_FAIL;
  KVRBaseUnknown_var holder;
  // The holder owns the first reference and the query adds the caller's. When the holder goes, the
  // caller is the sole owner, or the object is destroyed if the query failed.
  holder.Attach(static_cast<KVRBaseUnknown*>(new kvrhost::GeometricContainer));
  return holder->QueryInterface(KVRGeoFactory::ClassIID, reinterpret_cast<void**>(oFactory));
}


using kvrhost::GeometricContainer;
KVR_IMPLEMENT_CLASS(GeometricContainer, Implementation, "KVRGeometricContainer")
