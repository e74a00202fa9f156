/*
 * Wraps a change to an object in a KVRModify and dispatches it through the object's own
 * KVRIModelEvents.
 */
#include "vis/KVRDfsVisuEventsToolbox.h"

#include "vis/KVRIModelEvents.h"
#include "vis/KVRNotification.h"

HRESULT KVRDfsVisuEventsToolbox::DispatchModify(KVRBaseUnknown* iObject, const IID& iClassIID) {
  KVRIModelEvents_var events(iObject);
  if (!iObject || !events)
    return E_FAIL;
  KVRModify modification(iObject, iClassIID, 1);
  return events->Dispatch(modification);
}
