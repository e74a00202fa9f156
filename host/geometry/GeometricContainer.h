// The geometric container of a part: it owns the part's bodies, in creation order, and finds
// a body or a cell by its tag. Its owner is the document container that holds it (the part's
// TTRS container); the link up is weak, and through it cells find their document.
#pragma once

#include "feature/ModelObject.h"
#include "geometry/Body.h"
#include "geometry/KVRGeoFactory.h"
#include "geometry/KVRIZKBContainer.h"
#include "math/Tolerances.h"
#include "om/KVRBaseUnknown_WR.h"

#include <unordered_map>
#include <vector>

namespace kvrhost {

class CellMap;
class Container;
class Document;

class KVR_EXPORT GeometricContainer : public ModelObject,
                                      public KVRIZKBContainer,
                                      public KVRGeoFactory {
  KVR_DECLARE_CLASS(GeometricContainer, ModelObject, KVRIZKBContainer, KVRGeoFactory)
public:
  // The name a handler of the container reports, which its two interfaces would both give.
  static constexpr const char* InterfaceName = "GeometricContainer";

  // iOwner: the container that holds this one; none for a free-standing geometric container.
  explicit GeometricContainer(Container* iOwner = nullptr);
  ~GeometricContainer() override;

  // The document of the owning container; null when there is none or it is gone.
  Document* GetDocument() const;

  // A new empty body of the container (3: solid, 2: surface body).
  Body* NewBody(short iDimension = 3);
  // A new body holding a copy of iSource mapped by iT; oMap receives its cells.
  Body* AddTransformedCopy(const Body& iSource, const KVRMathTransformation& iT, CellMap& oMap);
  const std::vector<KVRHandler<Body>>& Bodies() const { return _bodies; }
  double Resolution() const { return Tolerances::Resolution; }
  // The body or cell of a tag, without a reference; null when none.
  ModelObject* FindByTag(unsigned long iTag) const;

  KVRBaseUnknown_var GetObjectFromTag(unsigned long iTag, int iSearch) override;
  void GetBodies(KVRListPtrKVRBody& oBodies) override;
  HRESULT RemoveBody(KVRBody* iBody) override;

private:
  friend class Body;
  void Index(ModelObject* iObject);
  void Unindex(ModelObject* iObject);

  KVRBaseUnknown_WR _owner;
  std::vector<KVRHandler<Body>> _bodies;
  // Lookups only: nothing is ever listed in the order of this table.
  std::unordered_map<unsigned long, ModelObject*> _byTag;
};

} // namespace kvrhost
