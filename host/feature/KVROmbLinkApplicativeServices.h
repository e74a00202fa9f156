// The session's link services: the objects of every document that point at an object.
#pragma once

#include "feature/KVRILinkableObject.h"
#include "om/KVRListValKVRBaseUnknown_var.h"

class KVR_EXPORT KVROmbLinkApplicativeServices {
public:
  // A new list, deleted by the caller, of the features whose stored links point at the object,
  // in link order; null when none does or the object is null.
  static KVRListValKVRBaseUnknown_var* FindPointingObjectsInSession(KVRILinkableObject* iObject);
};
