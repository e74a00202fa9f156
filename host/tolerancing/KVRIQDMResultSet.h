// An annotation set that holds the results of an analysis.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIQDMResultSet : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRIQDMResultSet, KVRBaseUnknown,
                             "{AE101DCE-A5FE-451D-A4DF-469BA2D384E7}")
};
KVR_DECLARE_HANDLER(KVRIQDMResultSet);
