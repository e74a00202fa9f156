// The cell-to-RGE lookup that an annotation set hands out: it finds, without making one, the
// RGE of a cell in the TTRS container of the set's document.
#pragma once

#include "feature/ModelObject.h"
#include "tolerancing/KVRIQDMCellRGELookup.h"

namespace kvrhost {

class TTRSContainer;

class KVR_EXPORT CellRGELookup : public ModelObject, public KVRIQDMCellRGELookup {
  KVR_DECLARE_CLASS(CellRGELookup, ModelObject, KVRIQDMCellRGELookup)
public:
  explicit CellRGELookup(TTRSContainer* iContainer);

  HRESULT GetRGEOfCell(KVRCell* iCell, KVRBaseUnknown** oRGE, int iMode) override;

private:
  KVRBaseUnknown_var _container;
};

} // namespace kvrhost
