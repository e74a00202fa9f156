/*
 * Fills in the two choices that the shared base leaves open, so that the root and the child reps
 * it accepts are both 2D bags.
 */
#include "visu/KVRE2DGeoVisuVisuMngr.h"

#include "om/KVRRegistration.h"
#include "vis/KVR2DRep.h"
#include "vis/KVRGeoVisuTie.h"
#include "vis/KVRI2DGeoVisu.h"

unsigned char KVRE2DGeoVisuVisuMngr::IsExpectedRep(KVRRep* iRep) {
  // A null rep is refused.
  return iRep && iRep->IsAKindOf("KVR2DBagRep");
}

KVRRep* KVRE2DGeoVisuVisuMngr::CreateRootRep() {
  return new KVR2DBagRep;
}

using TIEKVRI2DGeoVisuKVRE2DGeoVisuVisuMngr = KVRGeoVisuTie<KVRI2DGeoVisu, KVRE2DGeoVisuVisuMngr>;
KVR_IMPLEMENT_CLASS(KVRE2DGeoVisuVisuMngr, DataExtension, "KVRQDMVisuMngr")
KVR_TIE_FORWARDER_ENTRY(KVRI2DGeoVisu, KVRE2DGeoVisuVisuMngr, TIEKVRI2DGeoVisuKVRE2DGeoVisuVisuMngr)
