// The RGE standing on a cell, as the cell's pointing objects: a host extension of faces, edges
// and vertices, which are no features and keep no links of their own.
#pragma once

#include "ttrs/KVRIPointingObjects.h"

namespace kvrhost {

class KVR_EXPORT CellPointingRGE : public KVRIPointingObjects {
  KVR_DECLARE_CLASS(CellPointingRGE, KVRBaseUnknown, KVRIPointingObjects)
public:
  // The RGE of the cell in its document's TTRS container, when it answers iIID.
  KVRListValKVRBaseUnknown_var* ListPointingObjects(const IID& iIID) override;
};

} // namespace kvrhost
