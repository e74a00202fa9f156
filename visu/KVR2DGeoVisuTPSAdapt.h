// The exported base of the 2D visualisation extensions of annotation features: the policy for
// the mirroring notification, and the clean-up of the 2D rep when its component is deleted.
// Subclasses give BuildRep.
#pragma once

#include "vis/KVRExtIVisu.h"

class KVR_EXPORT KVR2DGeoVisuTPSAdapt : public KVRExtIVisu {
  KVR_DECLARE_CLASS(KVR2DGeoVisuTPSAdapt, KVRExtIVisu)
public:
  // Deletion (state 2) empties the rep first; then the base's answer.
  HRESULT ChangeComponentState(int iFromState, int iToState, const void* iContext) override;
  // The base first; a mirroring notification counts as handled.
  int ModifyRep(KVRNotification& iNotification) override;

private:
  void Clean();
};
