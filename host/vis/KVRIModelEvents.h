// The model events of an object: the notifications dispatched on it, and the objects connected
// below it in the visualisation graph.
#pragma once

#include "om/KVRHandler.h"

class KVRNotification;

class KVR_EXPORT KVRIModelEvents : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIModelEvents, KVRBaseUnknown)
public:
  // position 1: sends the notification to what watches the object.
  virtual HRESULT Dispatch(KVRNotification& iNotification) = 0;
  // position 2: connects iChild below the object; a child connected again stays one entry.
  virtual HRESULT ConnectTo(IUnknown* iChild) = 0;
  // position 3: disconnects iChild; a null or unconnected child changes nothing.
  virtual HRESULT DeconnectTo(IUnknown* iChild) = 0;
};
KVR_DECLARE_HANDLER(KVRIModelEvents);
