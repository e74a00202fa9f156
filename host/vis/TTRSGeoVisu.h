// The host's 3D visualisation of a TTRS (an extension of "KVRMmrTTRS"): a new bag with one
// child rep per cell of the TTRS's RGE, at every level of its composition, whose bounding
// sphere is centred on the box of those cells. The knob PlainTTRSRep makes it a plain 3D rep.
#pragma once

#include "vis/KVRITPS3DGeoVisu.h"

namespace kvrhost {

class KVR_EXPORT TTRSGeoVisu : public KVRITPS3DGeoVisu {
  KVR_DECLARE_CLASS(TTRSGeoVisu, KVRBaseUnknown, KVRITPS3DGeoVisu)
public:
  KVRRep* BuildRep() override;
};

} // namespace kvrhost
