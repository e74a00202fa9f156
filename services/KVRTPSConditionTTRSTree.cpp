/*
 * Reduces a project switch to 1 or 0 for a non-null object.
 */
#include "services/KVRTPSConditionTTRSTree.h"

#include "system/KVRTPSCheckProject.h"

int KVRTPSConditionTTRSTree(KVRBaseUnknown* iObject) {
  if (!iObject)
    return 0;
  return KVRTPSCheckProject("TPC_TTRS_Tree", 300) ? 1 : 0;
}
