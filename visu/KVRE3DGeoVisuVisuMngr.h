// The 3D visualisation of the off-screen manager: a 3D bag of its children's 3D bags.
#pragma once

#include "visu/KVRE2D3DGeoVisuVisuMngrAdapt.h"

class KVRE3DGeoVisuVisuMngr : public KVRE2D3DGeoVisuVisuMngrAdapt {
  KVR_DECLARE_CLASS(KVRE3DGeoVisuVisuMngr, KVRE2D3DGeoVisuVisuMngrAdapt)
public:
  unsigned char IsExpectedRep(KVRRep* iRep) override;
  KVRRep* CreateRootRep() override;
};
