/*
 * Fills in the two choices that the shared base leaves open, so that the root and the child reps
 * it accepts are both 3D bags.
 */
#include "visu/KVRE3DGeoVisuVisuMngr.h"

#include "om/KVRRegistration.h"
#include "vis/KVRRep.h"
#include "vis/KVRGeoVisuTie.h"
#include "vis/KVRI3DGeoVisu.h"

// A null rep is refused.
unsigned char KVRE3DGeoVisuVisuMngr::IsExpectedRep(KVRRep* iRep) {
  return iRep && iRep->IsAKindOf("KVR3DBagRep");
}

KVRRep* KVRE3DGeoVisuVisuMngr::CreateRootRep() {
  return new KVR3DBagRep;
}

using TIEKVRI3DGeoVisuKVRE3DGeoVisuVisuMngr = KVRGeoVisuTie<KVRI3DGeoVisu, KVRE3DGeoVisuVisuMngr>;
KVR_IMPLEMENT_CLASS(KVRE3DGeoVisuVisuMngr, DataExtension, "KVRQDMVisuMngr")
KVR_TIE_FORWARDER_ENTRY(KVRI3DGeoVisu, KVRE3DGeoVisuVisuMngr, TIEKVRI3DGeoVisuKVRE3DGeoVisuVisuMngr)
