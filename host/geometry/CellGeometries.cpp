// The geometry of a cell as a list (an extension of faces, edges and vertices).
#include "geometry/Cell.h"
#include "geometry/KVRCell.h"
#include "geometry/KVRIGeometricElements.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

// Serves the geometry of a face, an edge or a vertex as a list of one entry, read through the cell
// interface of the object behind the extension.
class KVR_EXPORT CellGeometries : public KVRIGeometricElements {
  KVR_DECLARE_CLASS(CellGeometries, KVRBaseUnknown, KVRIGeometricElements)
public:
  KVRListValKVRBaseUnknown_var* GetGeometries() override {
    KVRCell_var cell(GetImpl());
    KVRGeometry_var geometry = cell ? cell->GetGeometry() : KVRGeometry_var();
    if (!geometry)
      return nullptr;
    // The list is new at each call and nothing here keeps it, so releasing it falls to the caller.
    // A cell without geometry gives null, not an empty list.
    auto* list = new KVRListValKVRBaseUnknown_var;
    list->Append(KVRBaseUnknown_var(geometry.get()));
    return list;
  }
};

} // namespace kvrhost

using kvrhost::CellGeometries;
KVR_IMPLEMENT_CLASS(CellGeometries, DataExtension, "KVRFace")
KVR_EXTENSION_OF(CellGeometries, "KVREdge")
KVR_EXTENSION_OF(CellGeometries, "KVRVertex")
KVR_BOA_ENTRY(KVRIGeometricElements, CellGeometries)
