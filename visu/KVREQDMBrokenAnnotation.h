// The broken look of an annotation: a flag recomputed from the broken state of the RGE of its
// TTRS under the host's broken-display mode, and a changed flag that tells the visualisation
// update to follow.
#pragma once

#include "tolerancing/KVRIQDMBrokenAnnotation.h"

class KVR_EXPORT KVREQDMBrokenAnnotation : public KVRIQDMBrokenAnnotation {
  KVR_DECLARE_CLASS(KVREQDMBrokenAnnotation, KVRBaseUnknown, KVRIQDMBrokenAnnotation)
public:
  HRESULT GetBrokenStatus(KVRBoolean* oBroken) override;
  HRESULT ComputeBrokenStatus(void* iUnused) override;
  HRESULT UpdateVisuOfBrokenStatus() override;

  // How many RGE of the annotation's TTRS are broken: 0 none, 1 some, 2 all (RGE that cannot
  // tell take no part).
  int CountBrokenRGE();

private:
  KVRBoolean _broken = 0;
  KVRBoolean _changed = 0;
};
