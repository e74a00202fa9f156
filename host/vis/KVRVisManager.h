// The visualisation manager of the session, absent when the session says so. A committed
// notification is logged as "Commit <notification>".
#pragma once

#include "om/KVRTypes.h"

class KVRNotification;
class KVR3DViewpoint;

class KVR_EXPORT KVRVisManager {
public:
  // The manager, or null when the session has none.
  static KVRVisManager* GetVisManager();
  HRESULT Commit(KVRNotification& iNotification, KVR3DViewpoint* iViewpoint = nullptr);
};

// The notifications handed over until the current transaction ends; then they are deleted.
class KVR_EXPORT KVRCleaner {
public:
  static void DeleteOnTransactionEnd(KVRNotification* iNotification);
  // Ends the transaction: deletes the notifications handed over (the session's end does too).
  static void EndTransaction();
  static int PendingCount();
};
