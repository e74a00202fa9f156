// Markers of the wireframe point, line and plane of the part modeler.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIPXVPoint : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPXVPoint, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIPXVPoint);

class KVR_EXPORT KVRIPXVLine : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPXVLine, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIPXVLine);

class KVR_EXPORT KVRIPXVPlane : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPXVPlane, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIPXVPlane);
