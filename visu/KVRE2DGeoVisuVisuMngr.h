// The 2D visualisation of the off-screen manager: a 2D bag of its children's 2D bags.
#pragma once

#include "visu/KVRE2D3DGeoVisuVisuMngrAdapt.h"

class KVRE2DGeoVisuVisuMngr : public KVRE2D3DGeoVisuVisuMngrAdapt {
  KVR_DECLARE_CLASS(KVRE2DGeoVisuVisuMngr, KVRE2D3DGeoVisuVisuMngrAdapt)
public:
  unsigned char IsExpectedRep(KVRRep* iRep) override;
  KVRRep* CreateRootRep() override;
};
