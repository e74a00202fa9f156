/*
 * Decides whether a TTRS gets a column in the 2D diagram. BuildRep asks the TTRS services for the
 * annotations linked to the extended object and answers a new bag as soon as there is one, else
 * null. The list serves only for that test: no annotation rep is added to the bag here.
 */
#include "visu/KVRETPS2DGeoVisuTTRS.h"

#include "om/KVRRegistration.h"
#include "services/KVRITPSTTRSServices.h"
#include "system/KVRTPSPurify.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRITPS2DGeoVisu.h"
#include "tolerancing/KVRITPSList.h"
#include "ttrs/KVRITTRS.h"
#include "vis/KVRGeoVisuTie.h"
#include "visu/KVRTPS2DBagRep.h"

namespace {
constexpr int kTPSTTRSServices = 1;
}

KVRETPS2DGeoVisuTTRS::KVRETPS2DGeoVisuTTRS() {
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPush(this, "KVRETPS2DGeoVisuTTRS");
}

KVRETPS2DGeoVisuTTRS::~KVRETPS2DGeoVisuTTRS() {
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPop(this);
}

KVRRep* KVRETPS2DGeoVisuTTRS::BuildRep() {
  KVRITPSTTRSServices_var services;
  KVRTPSInstantiateComponent(kTPSTTRSServices, services.Out());
  KVRITTRS_var ttrs(GetImpl());
  if (!services || !ttrs)
    return nullptr;
  KVRITPSList_var annotations;
  // A failed query, a null list and an empty list all count as no annotation. With one annotation
  // or with ten, the result is the same childless bag.
  if (FAILED(services->GetTPSLinkedToTTRS(ttrs, annotations.OutTyped())) || !annotations ||
      annotations->Size() == 0)
    return nullptr;
  return new KVRTPS2DBagRep;
}

using TIEKVRITPS2DGeoVisuKVRETPS2DGeoVisuTTRS =
    KVRGeoVisuTie<KVRITPS2DGeoVisu, KVRETPS2DGeoVisuTTRS>;
KVR_IMPLEMENT_CLASS(KVRETPS2DGeoVisuTTRS, DataExtension, "KVR_*TOLERANC_SING")
KVR_EXTENSION_OF(KVRETPS2DGeoVisuTTRS, "KVR_*TOLERANC_TTRS")
KVR_EXTENSION_OF(KVRETPS2DGeoVisuTTRS, "KVR_*TOLERANC_TTR1")
KVR_EXTENSION_OF(KVRETPS2DGeoVisuTTRS, "KVR_*TOLERANC_TTR2")
KVR_EXTENSION_OF(KVRETPS2DGeoVisuTTRS, "KVR_*TOLERANC_TTR3")
KVR_EXTENSION_OF(KVRETPS2DGeoVisuTTRS, "KVR_*TOLERANC_PATT")
KVR_EXTENSION_OF(KVRETPS2DGeoVisuTTRS, "KVR_*TOLERANC_PROF")
KVR_EXTENSION_OF(KVRETPS2DGeoVisuTTRS, "KVRMfTTRS")
KVR_EXTENSION_OF(KVRETPS2DGeoVisuTTRS, "KVRMmrTTRS")
KVR_TIE_FORWARDER_ENTRY(KVRITPS2DGeoVisu, KVRETPS2DGeoVisuTTRS,
                        TIEKVRITPS2DGeoVisuKVRETPS2DGeoVisuTTRS)
