#include "ttrs/KVRTTRSStructServices.h"

#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRIRGETopology.h"

#include <memory>
#include <unordered_set>

namespace {

// The components a walk has met, by the identity that KVRComCmp compares: a hashed set, so
// that a large tree is not rescanned for each component. An object without an identity is
// never the same as another and never counts as met.
class MetComponents {
public:
  // True when the object had not been met yet.
  bool Meet(IUnknown* iObject) {
    IUnknown_var identity;
    if (iObject)
      iObject->QueryInterface(IUnknown::ClassIID, identity.Out());
    return !identity || _met.insert(identity.get()).second;
  }

private:
  std::unordered_set<IUnknown*> _met;
};

// The TTRS reached from a root: every TTRS below it once, in depth-first order, and the
// elementary ones among them. The met set also stops a stored composition cycle.
struct CompositionTree {
  MetComponents seen;
  std::vector<KVRITTRS_var> below;
  std::vector<KVRITTRS_var> elementary;
};

void WalkComponents(KVRITTRS* iTTRS, CompositionTree& ioTree) {
  KVRListValKVRBaseUnknown_var components;
  if (FAILED(iTTRS->GetComponents(components)))
    return;
  for (int i = 1; i <= components.Size(); ++i) {
    KVRITTRS_var component = components[i];
    if (!component || !ioTree.seen.Meet(component.get()))
      continue;
    ioTree.below.push_back(component);
    const int kind = component->GetCompositionKind();
    if (kind == 0)
      ioTree.elementary.push_back(component);
    else if (kind == 1)
      WalkComponents(component.get(), ioTree);
  }
}

// The RGE of the elementary TTRS, each once, in order.
std::vector<KVRIRGE_var> RGEOf(const std::vector<KVRITTRS_var>& iElementary) {
  std::vector<KVRIRGE_var> result;
  MetComponents seen;
  for (const KVRITTRS_var& ttrs : iElementary) {
    KVRListValKVRBaseUnknown_var components;
    if (FAILED(ttrs->GetComponents(components)))
      continue;
    for (int i = 1; i <= components.Size(); ++i) {
      KVRIRGE_var rge = components[i];
      if (!rge || !seen.Meet(components[i].get()))
        continue;
      result.push_back(rge);
    }
  }
  return result;
}

void AppendTTRS(const std::vector<KVRITTRS_var>& iTTRS, KVRListValKVRBaseUnknown_var& oList) {
  for (const KVRITTRS_var& ttrs : iTTRS)
    oList.Append(KVRBaseUnknown_var(ttrs.get()));
}

void AppendSupports(const std::vector<KVRIRGE_var>& iRGE, KVRListValKVRBaseUnknown_var& oList) {
  for (const KVRIRGE_var& rge : iRGE) {
    KVRBaseUnknown_var support;
    if (SUCCEEDED(rge->GetSupport(support)) && support)
      oList.Append(support);
  }
}

void AppendTopology(const std::vector<KVRIRGE_var>& iRGE, KVRListValKVRBaseUnknown_var& oCells,
                    KVRListValKVRBaseUnknown_var& oBodies) {
  for (const KVRIRGE_var& rge : iRGE) {
    KVRIRGETopology_var topology = rge;
    if (!topology)
      continue;
    KVRListValKVRBaseUnknown_var* cells = nullptr;
    KVRListValKVRBaseUnknown_var* bodies = nullptr;
    const HRESULT result = topology->GetTopology(&cells, &bodies);
    std::unique_ptr<KVRListValKVRBaseUnknown_var> ownedCells(cells);
    std::unique_ptr<KVRListValKVRBaseUnknown_var> ownedBodies(bodies);
    // Only parallel lists make pairs.
    if (FAILED(result) || !cells || !bodies || cells->Size() != bodies->Size())
      continue;
    oCells.Append(*cells);
    oBodies.Append(*bodies);
  }
}

} // namespace

HRESULT KVRTTRSStructServices::GetComponentsList(const KVRITTRS_var& iTTRS, int iMode,
                                                 KVRListValKVRBaseUnknown_var& ioList,
                                                 KVRListValKVRBaseUnknown_var* ioSecondList) {
  if (!iTTRS)
    return E_FAIL;
  // A TTRS removed from the model answers no interface any more, and has no components.
  KVRITTRS_var live;
  if (FAILED(iTTRS->QueryInterface(KVRITTRS::ClassIID, live.Out())) || !live)
    return E_FAIL;
  if (iMode < ElementaryTTRS || iMode > TopologyPairs)
    return E_INVALIDARG;
  if (iMode == TopologyPairs && !ioSecondList)
    return E_FAIL;

  const int kind = iTTRS->GetCompositionKind();
  CompositionTree tree;
  tree.seen.Meet(iTTRS.get());
  if (kind == 1)
    WalkComponents(iTTRS.get(), tree);
  else if (kind == 0)
    tree.elementary.push_back(iTTRS);

  // Everything is gathered apart first, so that a failure leaves the caller's lists alone.
  KVRListValKVRBaseUnknown_var found;
  KVRListValKVRBaseUnknown_var secondFound;
  switch (iMode) {
  case ElementaryTTRS:
  case EveryTTRS:
    if (kind != 1)
      return E_FAIL;
    AppendTTRS(iMode == EveryTTRS ? tree.below : tree.elementary, found);
    break;
  case ElementaryRGE:
    for (const KVRIRGE_var& rge : RGEOf(tree.elementary))
      found.Append(KVRBaseUnknown_var(rge.get()));
    break;
  case RGESupports:
    AppendSupports(RGEOf(tree.elementary), found);
    if (found.Size() == 0)
      return E_FAIL;
    break;
  case TopologyPairs:
    AppendTopology(RGEOf(tree.elementary), found, secondFound);
    if (found.Size() == 0)
      return E_FAIL;
    ioSecondList->Append(secondFound);
    break;
  }
  ioList.Append(found);
  return S_OK;
}
