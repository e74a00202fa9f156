// A face: a surface bounded by edges. Its centre is the centre of its box.
#pragma once

#include "geometry/Cell.h"
#include "geometry/KVRFace.h"
#include "geometry/Surface.h"
#include "system/KVRUnicodeString.h"

namespace kvrhost {

class KVR_EXPORT Face : public CellOf<KVRFace> {
  KVR_DECLARE_CLASS(Face, Cell, KVRFace)
public:
  // iSolid: a face of a solid ("KVRSolFsur") or of a surface body ("KVRModelSurface").
  Face(KVRHandler<Geometry> iSurface, bool iSolid);

  Surface* SurfaceObject() const { return dynamic_cast<Surface*>(Support()); }
  KVRSurface_var GetSurface() override { return KVRSurface_var(Support()); }

  // The face's applicative attributes (KVRMmrApplicativeAttributes): names and values, name i
  // going with value i. A null value adds the name alone.
  void AddApplicativeAttribute(const KVRUnicodeString& iName, KVRBaseUnknown* iValue);
  const std::vector<KVRUnicodeString>& AttributeNames() const { return _attributeNames; }
  const std::vector<KVRBaseUnknown_var>& AttributeValues() const { return _attributeValues; }

private:
  std::vector<KVRUnicodeString> _attributeNames;
  std::vector<KVRBaseUnknown_var> _attributeValues;
};

} // namespace kvrhost
