// The body side of a shape feature: the feature that holds its result.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIShapeFeatureBody : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIShapeFeatureBody, KVRBaseUnknown)
public:
  // position 1: the result feature (it answers KVRIGeometricalElement and
  // KVRIMfGeometryAccess), with a reference for the caller; E_FAIL and null when none.
  virtual HRESULT GetResultFeature(KVRBaseUnknown** oResult) = 0;
};
KVR_DECLARE_HANDLER(KVRIShapeFeatureBody);
