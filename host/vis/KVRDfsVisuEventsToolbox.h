// Announcements of the visualisation events of an object.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRDfsVisuEventsToolbox {
public:
  // Dispatches a modification of the object (KVRModify of iClassIID, mode 1) on its model
  // events; E_FAIL for a null object.
  static HRESULT DispatchModify(KVRBaseUnknown* iObject, const IID& iClassIID);
};
