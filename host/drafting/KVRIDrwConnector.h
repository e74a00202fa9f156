// A connector of the drafting modeler: the link from a drafting element to the 3D feature it
// points at.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIDrwConnector : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDrwConnector, KVRBaseUnknown)
public:
  // position 1: the feature the connector points at, with a reference; E_FAIL and null when it
  // points at nothing (any more).
  virtual HRESULT GetPointedObject(KVRBaseUnknown** oObject) = 0;
  // positions 2 to 8
  virtual HRESULT ConnectorReserved2() = 0;
  virtual HRESULT ConnectorReserved3() = 0;
  virtual HRESULT ConnectorReserved4() = 0;
  virtual HRESULT ConnectorReserved5() = 0;
  virtual HRESULT ConnectorReserved6() = 0;
  virtual HRESULT ConnectorReserved7() = 0;
  virtual HRESULT ConnectorReserved8() = 0;
  // position 9: the object the connector stands for (ours: the pointed feature), with a
  // reference; E_FAIL and null when none.
  virtual HRESULT GetObject(KVRBaseUnknown** oObject) = 0;
};
KVR_DECLARE_HANDLER(KVRIDrwConnector);
