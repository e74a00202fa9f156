/*
 * Passes a cell to the container held since construction and hands the RGE found there out through
 * its Feature base; a null cell, a container that cannot be reached or a cell without an RGE gives
 * E_FAIL and a null output.
 */
#include "tolerancing/CellRGELookup.h"

#include "feature/HandOut.h"
#include "om/KVRRegistration.h"
#include "ttrs/TTRSContainer.h"

namespace kvrhost {

CellRGELookup::CellRGELookup(TTRSContainer* iContainer)
    : ModelObject("KVRCellRGELookup"),
      _container(static_cast<KVRBaseUnknown*>(iContainer)) {}

HRESULT CellRGELookup::GetRGEOfCell(KVRCell* iCell, KVRBaseUnknown** oRGE, int) {
  if (!oRGE)
    return E_INVALIDARG;
  *oRGE = nullptr;
  auto* container = _container ? dynamic_cast<TTRSContainer*>(_container->GetImpl()) : nullptr;
  if (!iCell || !container)
    return E_FAIL;
  RGE* rge = container->FindRGEOn(iCell);
  if (!rge)
    return E_FAIL;
  return HandOut(static_cast<Feature*>(rge), oRGE);
}

} // namespace kvrhost

using kvrhost::CellRGELookup;
KVR_IMPLEMENT_CLASS(CellRGELookup, Implementation, "KVRCellRGELookup")
