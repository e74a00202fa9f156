/*
 * Finds what points at an object through the link index.
 */
#include "feature/KVROmbLinkApplicativeServices.h"

#include "feature/LinkIndex.h"

KVRListValKVRBaseUnknown_var*
KVROmbLinkApplicativeServices::FindPointingObjectsInSession(KVRILinkableObject* iObject) {
  if (!iObject || !iObject->GetImpl())
    return nullptr;
  // The index is keyed by target address, so the implementation is passed, not the interface
  // pointer.
  return kvrhost::LinkIndex::PointingObjects(iObject->GetImpl(), KVRBaseUnknown::ClassIID);
}
