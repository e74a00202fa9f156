// The host's 3D visualisation of a TTRS: a bag with one rep per face of its RGE.
#pragma once

#include "vis/KVRITPS3DGeoVisu.h"

namespace kvrhost {

class KVR_EXPORT TTRSGeoVisu : public KVRITPS3DGeoVisu {
  KVR_DECLARE_CLASS(TTRSGeoVisu, KVRBaseUnknown, KVRITPS3DGeoVisu)
public:
  HRESULT GiveRep(KVRRep** oRep) override;
};

} // namespace kvrhost
