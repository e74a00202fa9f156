// The procedural services of the part modeler: the mechanical tool a feature is put in.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRMfProceduralServices {
public:
  // The nearest tool (KVRIMechanicalTool) at or above the feature among its fathers; null
  // when there is none. iReserved is the modeler's option (callers give 0).
  static KVRBaseUnknown_var GetMechanicalTool(KVRBaseUnknown* iFeature, int iReserved);
};
