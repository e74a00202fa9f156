/*
 * Draws a TTRS by the cells it rests on. CollectCells first walks the whole composition and
 * gathers the cells, then BuildRep joins their boxes into one and makes the reps from both
 * results. The cells must be complete before any rep is made, since an empty list means no rep at
 * all and the joint box gives the outer sphere.
 */
#include "vis/TTRSGeoVisu.h"

#include "fixture/FaultPlan.h"
#include "geometry/Cell.h"
#include "om/KVRRegistration.h"
#include "ttrs/TTRS.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace kvrhost {

namespace {

// The cells of the RGE below the TTRS, each once; a TTRS met again on the walk (a stored
// composition that closes on itself) is passed over.
void CollectCells(TTRS* iTTRS, std::vector<TTRS*>& ioSeen, std::vector<Cell*>& ioCells) {
  // ioSeen is shared by the whole recursion. If A holds B and B holds A, the walk enters A, then
  // B, finds A already listed and ends; a component reached by two paths is likewise read once.
  if (!iTTRS || std::find(ioSeen.begin(), ioSeen.end(), iTTRS) != ioSeen.end())
    return;
  ioSeen.push_back(iTTRS);
  for (RGE* rge : iTTRS->ComponentRGE()) {
    KVRListValKVRBaseUnknown_var* cells = nullptr;
    KVRListValKVRBaseUnknown_var* bodies = nullptr;
    rge->GetTopology(&cells, &bodies);
    // Both lists become the caller's to delete. The bodies are not read, yet they are taken over
    // so that they are freed as well.
    std::unique_ptr<KVRListValKVRBaseUnknown_var> ownedCells(cells), ownedBodies(bodies);
    // These lists count from 1, so the last entry is at Size().
    for (int i = 1; cells && i <= cells->Size(); ++i) {
      Cell* cell = Cell::Of((*cells)[i].get());
      if (cell && std::find(ioCells.begin(), ioCells.end(), cell) == ioCells.end())
        ioCells.push_back(cell);
    }
  }
  for (TTRS* component : iTTRS->ComponentTTRS())
    CollectCells(component, ioSeen, ioCells);
}

// The radius is half the norm of the extents: extents of 2, 3 and 6 have the norm 7 and give a
// radius of 3.5.
KVR3DBoundingSphere SphereOf(const KVRMathBox& iBox) {
  const KVRMathPoint centre = iBox.GetCenter();
  const float coordinates[3] = {static_cast<float>(centre.GetX()),
                                static_cast<float>(centre.GetY()),
                                static_cast<float>(centre.GetZ())};
  return KVR3DBoundingSphere(coordinates, static_cast<float>(iBox.GetExtents().Norm() / 2));
}

} // namespace

KVRRep* TTRSGeoVisu::BuildRep() {
  auto* ttrs = dynamic_cast<TTRS*>(GetImpl());
  if (!ttrs || ttrs->IsNull())
    return nullptr;
  std::vector<TTRS*> seen;
  std::vector<Cell*> cells;
  CollectCells(ttrs, seen, cells);
  // Without cells the box would stay empty and give no meaningful sphere, so there is no rep.
  if (cells.empty())
    return nullptr;
  KVRMathBox box;
  for (Cell* cell : cells)
    box.Add(cell->Box());
  auto* model = static_cast<KVRBaseUnknown*>(static_cast<Feature*>(ttrs));
  if (FaultPlan::IsFailing(FaultPoint::PlainTTRSRep)) {
    auto* rep = new KVR3DRep;
    rep->SetModel(model);
    rep->SetBoundingElement(SphereOf(box));
    return rep;
  }
  auto* bag = new KVR3DBagRep;
  bag->SetModel(model);
  for (Cell* cell : cells) {
    KVRHandler<KVR3DRep> child;
    child.Attach(new KVR3DRep);
    // Each child names its cell as model, while the bag names the TTRS.
    child->SetModel(cell->GetImpl());
    child->SetBoundingElement(SphereOf(cell->Box()));
    bag->AddChild(*child);
  }
  // The outer sphere comes from the joint box of the cells, not from the children's spheres.
  bag->SetBoundingElement(SphereOf(box));
  return bag;
}

} // namespace kvrhost

using kvrhost::TTRSGeoVisu;
KVR_IMPLEMENT_CLASS(TTRSGeoVisu, DataExtension, "KVRMmrTTRS")
KVR_BOA_ENTRY(KVRITPS3DGeoVisu, TTRSGeoVisu)
