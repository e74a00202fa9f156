/*
 * Decides whether a TTRS may be removed, whether the cells of a geometry hang together, and
 * whether a feature has an ordered geometrical set or a hybrid body among its fathers. Removal
 * goes through the objects that point at the TTRS and drops those whose link has gone. The
 * connectedness test first turns the geometry into a flat list of cells, then spreads from the
 * first cell across shared boundaries. The father test climbs one father at a time and remembers
 * where it has been.
 */
#include "ttrs/KVRTTRSServices.h"

#include "geometry/Body.h"
#include "geometry/Cell.h"
#include "ttrs/KVRIRGETopology.h"
#include "ttrs/KVRRGEGeometryServices.h"
#include "ttrs/TTRS.h"
#include "ttrs/TTRSContainer.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A pointing object still uses the TTRS while its link to it is still there: a TTRS that
// still represents it, a feature with a feature-list attribute ("TTRS", "DirectionTTRS", ...)
// that still holds it. A feature whose links are kept outside its attributes, and any other
// object, counts as using it.
bool StillPointsAt(KVRBaseUnknown* iObject, kvrhost::TTRS* iTTRS) {
  // A TTRS is judged by what it represents alone; its attributes are not looked at.
  if (auto* ttrs = dynamic_cast<kvrhost::TTRS*>(iObject))
    return ttrs->Represented() == iTTRS;
  auto* feature = dynamic_cast<kvrhost::Feature*>(iObject);
  if (!feature)
    return true;
  const KVRBaseUnknown_var target(static_cast<KVRITTRS*>(iTTRS));
  bool hasLinks = false;
  for (const kvrhost::Attribute& attribute : feature->Attributes().All()) {
    const auto* entries = std::get_if<std::vector<KVRBaseUnknown_var>>(&attribute.value);
    if (!entries)
      continue;
    // Set by a feature-list attribute even when it is empty. A feature whose only list is empty
    // thus no longer uses the TTRS, while one without such a list reaches the end with false here
    // and counts as using it.
    hasLinks = true;
    if (std::find(entries->begin(), entries->end(), target) != entries->end())
      return true;
  }
  return !hasLinks;
}

bool IsPointedAt(kvrhost::TTRS* iTTRS) {
  std::unique_ptr<KVRListValKVRBaseUnknown_var> pointing(
      iTTRS->ListPointingObjects(KVRBaseUnknown::ClassIID));
  if (!pointing)
    return false;
  for (int i = 1; i <= pointing->Size(); ++i)
    if (StillPointsAt((*pointing)[i].get(), iTTRS))
      return true;
  return false;
}

// The cells a geometry stands for.
std::vector<kvrhost::Cell*> CellsOf(KVRBaseUnknown* iGeometry) {
  std::vector<kvrhost::Cell*> cells;
  // The readings are tried in a fixed order and the first that applies decides: an object with a
  // topology returns here even when its list holds no cell.
  if (KVRIRGETopology_var topology = iGeometry; topology) {
    KVRListValKVRBaseUnknown_var* list = nullptr;
    KVRListValKVRBaseUnknown_var* bodies = nullptr;
    topology->GetTopology(&list, &bodies);
    // Both lists belong to the caller once GetTopology returns, so the bodies are taken over too,
    // only to be freed.
    std::unique_ptr<KVRListValKVRBaseUnknown_var> ownedCells(list);
    std::unique_ptr<KVRListValKVRBaseUnknown_var> ownedBodies(bodies);
    for (int i = 1; list && i <= list->Size(); ++i)
      if (kvrhost::Cell* cell = kvrhost::Cell::Of((*list)[i].get()))
        cells.push_back(cell);
    return cells;
  }
  if (kvrhost::Cell* cell = kvrhost::Cell::Of(iGeometry))
    return {cell};
  if (KVRListPtrKVRCell accessed;
      SUCCEEDED(KVRRGEGeometryServices::Get_GeomAccess_Cells(iGeometry, accessed))) {
    for (int i = 1; i <= accessed.Size(); ++i)
      if (kvrhost::Cell* cell = kvrhost::Cell::Of(accessed[i].get()))
        cells.push_back(cell);
    return cells;
  }
  if (auto* body = dynamic_cast<kvrhost::Body*>(iGeometry))
    cells.assign(body->Faces().begin(), body->Faces().end());
  return cells;
}

// Whether every cell is reached from the first through neighbours among the cells.
bool Connected(const std::vector<kvrhost::Cell*>& iCells) {
  if (iCells.size() <= 1)
    return true;
  std::vector<const kvrhost::Cell*> reached{iCells.front()};
  // The list grows while it is walked, so it is read by index: push_back may move the elements and
  // would invalidate an iterator. With A touching B and B touching C, it goes from {A} to {A, B}
  // to {A, B, C}.
  for (std::size_t next = 0; next < reached.size(); ++next)
    for (const kvrhost::Cell* boundary : reached[next]->Boundary())
      for (const kvrhost::Cell* neighbour : boundary->Bounded()) {
        // Neighbours outside the given cells are not crossed: two faces joined only through a
        // third that is not in the list count as unconnected.
        const bool among = std::find(iCells.begin(), iCells.end(), neighbour) != iCells.end();
        if (among && std::find(reached.begin(), reached.end(), neighbour) == reached.end())
          reached.push_back(neighbour);
      }
  // Each cell is looked up instead of comparing the two sizes, because reached holds a cell once
  // while iCells may hold it twice.
  return std::all_of(iCells.begin(), iCells.end(), [&](const kvrhost::Cell* iCell) {
    return std::find(reached.begin(), reached.end(), iCell) != reached.end();
  });
}

bool IsOGSOrHybridBody(KVRISpecObject* iFeature) {
  return iFeature->IsAKindOf(kvrhost::kOrderedGeometricalSetType) ||
         iFeature->IsAKindOf(kvrhost::kHybridBodyType);
}

} // namespace

HRESULT KVRTTRSServices::RemoveTTRSIfPossible(KVRITTRS* iTTRS) {
  auto* ttrs = dynamic_cast<kvrhost::TTRS*>(iTTRS);
  if (!ttrs || ttrs->IsNull())
    return E_FAIL;
  if (IsPointedAt(ttrs) || ttrs->IsComponentInItsContainer())
    return E_FAIL;
  return ttrs->remove(0);
}

HRESULT KVRTTRSServices::AllCellsConnected(KVRBaseUnknown* iGeometry, KVRBoolean& ioConnected) {
  if (!iGeometry)
    return E_FAIL;
  // An object that CellsOf cannot read yields no cells, and so answers 1 with S_OK.
  ioConnected = Connected(CellsOf(iGeometry)) ? 1 : 0;
  return S_OK;
}

HRESULT KVRTTRSServices::IsNotUnderAnOGSOrAnHybridBody(const KVRISpecObject_var& iFeature,
                                                       KVRBoolean& ioNotUnder) {
  if (!iFeature)
    return E_FAIL;
  // The father chain of a stored model may loop: each feature is visited once.
  std::vector<KVRISpecObject_var> visited{iFeature};
  KVRISpecObject_var father;
  for (KVRISpecObject_var current = iFeature;
       SUCCEEDED(current->GetFather(father.OutTyped())) && father; current = father) {
    // Looked up before the type test, and the starting feature is already in the list. For A under
    // B under A, B is tested, then A is found again and the climb ends with 1. The type of the
    // starting feature itself is never tested.
    if (std::find(visited.begin(), visited.end(), father) != visited.end())
      break;
    if (IsOGSOrHybridBody(father.get())) {
      ioNotUnder = 0;
      return S_OK;
    }
    visited.push_back(father);
  }
  ioNotUnder = 1;
  return S_OK;
}
