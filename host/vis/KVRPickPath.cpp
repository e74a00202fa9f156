/*
 * Decodes modeler tags into a pick path by searching a rep tree: the part is looked for anywhere
 * under the root, the cells only among the part's direct children. A path grows by appending, so
 * the decoder adds the part before its cells, behind whatever the path already held.
 */
#include "vis/KVRPickPath.h"

#include "fixture/CallLog.h"

#include <string>

void KVRPickPath::AddRep(KVRRep* iRep, int) {
  if (iRep)
    _reps.emplace_back(iRep);
}

KVRRep* KVRPickPath::GetRep(int iIndex) const {
  return iIndex >= 0 && iIndex < GetSize() ? _reps[static_cast<std::size_t>(iIndex)].get()
                                           : nullptr;
}

namespace {

// The rep carrying the id in the subtree of iRep (iRep included), depth first.
KVRRep* FindById(KVRRep* iRep, int iId) {
  if (!iRep)
    return nullptr;
  if (iRep->GetZKBId() == iId)
    return iRep;
  if (const auto* children = iRep->GetChildren())
    for (const KVRRep_var& child : *children)
      if (KVRRep* found = FindById(child.get(), iId))
        return found;
  return nullptr;
}

KVRRep* ChildById(KVRRep* iRep, int iId) {
  if (const auto* children = iRep->GetChildren())
    for (const KVRRep_var& child : *children)
      if (child && child->GetZKBId() == iId)
        return child.get();
  return nullptr;
}

std::string Ids(int iCount, const unsigned int* iIds) {
  std::string text;
  for (int i = 0; iIds && i < iCount; ++i)
    text += " " + std::to_string(iIds[i]);
  return text;
}

} // namespace

HRESULT KVRDecodeRepPathFromIDs(KVRPickPath& ioPath, KVRRep* iRoot, int iPrefixCount,
                                const unsigned int* iPrefixIds, int iCellCount,
                                const unsigned int* iCellIds) {
  kvrhost::CallLog::Record("KVRDecodeRepPathFromIDs prefix" + Ids(iPrefixCount, iPrefixIds) +
                           " cells" + Ids(iCellCount, iCellIds));
  if (!iRoot || iPrefixCount <= 0 || !iPrefixIds || iCellCount <= 0 || !iCellIds)
    return E_FAIL;
  // Only the last prefix id is searched for; the earlier ones are just logged. With prefix ids 4
  // and 9 the part is the first rep, depth first, whose id is 9, whether or not a rep with id 4
  // lies above it.
  KVRRep* part = FindById(iRoot, static_cast<int>(iPrefixIds[iPrefixCount - 1]));
  if (!part)
    return E_FAIL;
  ioPath.AddRep(part, 0);
  // A cell id that no child carries is skipped, so S_OK promises the part but not every cell.
  for (int i = 0; i < iCellCount; ++i)
    if (KVRRep* cell = ChildById(part, static_cast<int>(iCellIds[i])))
      ioPath.AddRep(cell, 0);
  return S_OK;
}
