/*
 * Answers, from the run-time type of one held support object, which class and reference elements
 * it yields, which kind it counts as and which cells it covers. The face of the base class stays
 * null here, so the overrides read the held object, and inherited methods that call GetSupport
 * follow them. Types are tested in a fixed order and the first match decides. The constructor does
 * not call Accepts, so a caller that needs the check makes it first.
 */
#include "ttrs/SupportRGE.h"

#include "drafting/DraftingConnector.h"
#include "feature/LinkIndex.h"
#include "geometry/AxisSystem.h"
#include "geometry/BRepFeature.h"
#include "geometry/Edge.h"
#include "geometry/Face.h"
#include "geometry/KVRLine.h"
#include "geometry/Vertex.h"
#include "om/KVRRegistration.h"
#include "product/ProductConnector.h"
#include "ttrs/CGGeometry.h"
#include "ttrs/KVRRGEGeometryServices.h"

namespace kvrhost {

namespace {

// The cells an RGE of the support stands on: the cell itself, or the cells of the axis
// system's body (faces, edges, vertices).
std::vector<Cell*> CellsOf(KVRBaseUnknown* iSupport) {
  if (Cell* cell = Cell::Of(iSupport))
    return {cell};
  // A B-rep feature ends the search here, even with no featurized cell: the result is then empty
  // and the geometry access below is not asked.
  if (auto* brep = dynamic_cast<BRepFeature*>(iSupport ? iSupport->GetImpl() : nullptr))
    return brep->FeaturizedCell() ? std::vector<Cell*>{brep->FeaturizedCell()}
                                  : std::vector<Cell*>{};
  std::vector<Cell*> cells;
  // Success settles the answer even when the list is empty; the axis system's body is looked at
  // only when this call fails. The list counts from 1.
  if (KVRListPtrKVRCell accessed;
      SUCCEEDED(KVRRGEGeometryServices::Get_GeomAccess_Cells(iSupport, accessed))) {
    for (int i = 1; i <= accessed.Size(); ++i)
      if (Cell* cell = Cell::Of(accessed[i].get()))
        cells.push_back(cell);
    return cells;
  }
  if (auto* axisSystem = dynamic_cast<AxisSystem*>(iSupport ? iSupport->GetImpl() : nullptr))
    if (Body* body = axisSystem->OwnBody()) {
      cells.insert(cells.end(), body->Faces().begin(), body->Faces().end());
      cells.insert(cells.end(), body->Edges().begin(), body->Edges().end());
      cells.insert(cells.end(), body->Vertices().begin(), body->Vertices().end());
    }
  return cells;
}

} // namespace

SupportRGE::SupportRGE(const std::string& iName, KVRBaseUnknown* iSupport)
    : RGE(iName, nullptr), _object(MakeBaseUnknownVar(iSupport)) {
  // A connector is found again through the RGE standing on it: the RGE is one of its
  // pointing objects.
  KVRBaseUnknown* object = _object ? _object->GetImpl() : nullptr;
  // Position 1 under the role "Support" is the entry by which the connector leads back to this
  // RGE. Supports of other types get no entry.
  if (dynamic_cast<DraftingConnector*>(object) || dynamic_cast<ProductConnector*>(object))
    LinkIndex::Add(object, static_cast<KVRBaseUnknown*>(static_cast<Feature*>(this)), "Support", 1);
}

bool SupportRGE::Accepts(KVRBaseUnknown* iSupport) {
  if (!iSupport)
    return false;
  KVRBaseUnknown* object = iSupport->GetImpl();
  if (dynamic_cast<AxisSystem*>(object) || dynamic_cast<Vertex*>(object) ||
      dynamic_cast<DraftingConnector*>(object) || dynamic_cast<ProductConnector*>(object) ||
      dynamic_cast<CGElementSource*>(object) || dynamic_cast<BRepFeature*>(object))
    return true;
  auto* edge = dynamic_cast<Edge*>(object);
  // An edge is accepted only if its curve converts to a line, which Element needs for its origin
  // and direction; a circular edge is refused.
  return edge && KVRLine_var(edge->GetCurve());
}

int SupportRGE::Kind() const {
  KVRBaseUnknown* object = _object ? _object->GetImpl() : nullptr;
  if (dynamic_cast<BRepFeature*>(object))
    return KVRIRGEInternal::kOnBRepFeature;
  if (dynamic_cast<Vertex*>(object) || dynamic_cast<Edge*>(object))
    return KVRIRGEInternal::kOnCell;
  // Reached by axis systems, connectors, constructed geometry and a null support alike.
  return KVRIRGEInternal::kOnElement;
}

TTRSElement SupportRGE::Element() const {
  KVRBaseUnknown* object = _object ? _object->GetImpl() : nullptr;
  // A B-rep feature: the element of its face.
  if (auto* brep = dynamic_cast<BRepFeature*>(object)) {
    auto* face = dynamic_cast<Face*>(brep->FeaturizedCell());
    return face ? TTRSRules::OfFace(face) : TTRSElement{};
  }
  if (auto* vertex = dynamic_cast<Vertex*>(object)) {
    // A point has no direction of its own, so Z is used: a vertex at (1, 2, 3) gives the vertical
    // line through it and the plane z = 3.
    const KVRMathPoint& p = vertex->Point();
    return TTRSElement{KVRMmrSpherical, p, KVRMathLine(p, KVRMathVector(0, 0, 1)),
                       KVRMathPlane(p, KVRMathVector(0, 0, 1))};
  }
  if (auto* edge = dynamic_cast<Edge*>(object)) {
    KVRLine_var line(edge->GetCurve());
    if (!line)
      return TTRSElement{};
    KVRMathVector direction = line->GetDirection();
    // Works on a copy, so the line itself keeps its length: a direction (0, 0, 2) gives (0, 0, 1)
    // here.
    direction.Normalize();
    const KVRMathPoint origin = line->GetOrigin();
    return TTRSElement{KVRMmrCylindrical, origin, KVRMathLine(origin, direction),
                       KVRMathPlane(origin, direction)};
  }
  if (auto* axisSystem = dynamic_cast<AxisSystem*>(object)) {
    const KVRMathPoint& o = axisSystem->Axis().GetOrigin();
    KVRMathVector z = axisSystem->Axis().GetThirdDirection();
    z.Normalize();
    return TTRSElement{KVRMmrComplex, o, KVRMathLine(o, z), KVRMathPlane(o, z)};
  }
  // A constructed geometry: the element of what it evaluates to.
  if (auto* cg = dynamic_cast<CGElementSource*>(object))
    if (std::optional<CGGeometry> geometry = cg->EvaluatedGeometry())
      return geometry->Element();
  return TTRSElement{};
}

// The base would answer its own support pointer, which is null for this class. GetCell and
// UpdateBrokenState in the base call GetSupport virtually and so see this object.
HRESULT SupportRGE::GetSupport(KVRBaseUnknown_var& oSupport) {
  oSupport = _object;
  return oSupport ? S_OK : E_FAIL;
}

HRESULT SupportRGE::GetTopology(KVRListValKVRBaseUnknown_var** oCells,
                                KVRListValKVRBaseUnknown_var** oBodies) {
  if (!oCells || !oBodies) {
    if (oCells)
      *oCells = nullptr;
    if (oBodies)
      *oBodies = nullptr;
    return E_FAIL;
  }
  *oCells = new KVRListValKVRBaseUnknown_var;
  *oBodies = new KVRListValKVRBaseUnknown_var;
  // The two lists run in step: a cell without a body adds a null entry, so that entry i of one
  // list belongs to entry i of the other. Several cells of one body repeat that body.
  for (Cell* cell : CellsOf(_object.get())) {
    (*oCells)->Append(KVRBaseUnknown_var(cell->AsCell()));
    KVRHandler<KVRBody> body = cell->BodyHandler();
    (*oBodies)->Append(body ? KVRBaseUnknown_var(body.get()) : KVRBaseUnknown_var());
  }
  return S_OK;
}

} // namespace kvrhost

using kvrhost::SupportRGE;
KVR_IMPLEMENT_CLASS(SupportRGE, Implementation, "KVRMmrRGE")
