/*
 * Makes faces as cells of dimension 2 and collects named attributes on them.
 */
#include "geometry/Face.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

// iSolid itself is not stored; afterwards only the added kind name tells the two sorts of face
// apart.
Face::Face(KVRHandler<Geometry> iSurface, bool iSolid)
    : CellOf<KVRFace>("KVRFace", 2, std::move(iSurface)) {
  AddKindName(iSolid ? "KVRSolFsur" : "KVRModelSurface");
}

void Face::AddApplicativeAttribute(const KVRUnicodeString& iName, KVRBaseUnknown* iValue) {
  _attributeNames.push_back(iName);
  if (iValue)
    _attributeValues.emplace_back(MakeBaseUnknownVar(iValue));
}

} // namespace kvrhost

using kvrhost::Face;
KVR_IMPLEMENT_CLASS(Face, Implementation, "KVRFace")
