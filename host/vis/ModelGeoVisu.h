// The host's 3D visualisation of products and parts: a product shows as a bag holding the rep
// of its part (for a part's own product) or of each instance's reference; a part as a bag with
// one child per face of its bodies, then one per axis system. Each rep carries its model
// object's ZKB id: a cell's number in its body, the tag of any other object. KVRIVisu gives
// the rep built so far.
#pragma once

#include "vis/KVRExtIVisu.h"
#include "vis/KVRI3DGeoVisu.h"
#include "vis/KVRIVisu.h"

namespace kvrhost {

class KVR_EXPORT ModelGeoVisu : public KVRExtIVisu, public KVRI3DGeoVisu, public KVRIVisu {
  KVR_DECLARE_CLASS(ModelGeoVisu, KVRExtIVisu, KVRI3DGeoVisu, KVRIVisu)
public:
  HRESULT GiveRep(KVRRep** oRep) override;
  HRESULT GetExistingRep(KVRRep** oRep) override;
  HRESULT GetRepresentation(KVRRep** oRep) override { return GetExistingRep(oRep); }

protected:
  KVRRep* BuildRep() override;
};

} // namespace kvrhost
