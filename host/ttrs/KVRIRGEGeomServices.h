// The geometry services of RGE: the geometry object of an RGE and the object whose model
// events tell the visualisation that it changed.
#pragma once

#include "ttrs/KVRIRGE.h"

class KVR_EXPORT KVRIRGEGeomServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIRGEGeomServices, KVRBaseUnknown)
public:
  // position 1: the geometry of the RGE (its support), with a reference.
  virtual HRESULT GetGeometry(KVRIRGE* iRGE, KVRBaseUnknown** oGeometry) = 0;
  // position 2: the object that carries the model events of that geometry, with a reference.
  virtual HRESULT GetModelEventsObject(KVRIRGE* iRGE, KVRBaseUnknown** oEvents) = 0;
};
KVR_DECLARE_HANDLER(KVRIRGEGeomServices);

// The services, with a reference for the caller; null when the TTRS modeler has none.
KVR_EXPORT KVRIRGEGeomServices* GetKVRIRGEGeomServices();
