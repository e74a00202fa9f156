#include "vis/KVRVisManager.h"

#include "fixture/CallLog.h"
#include "fixture/Session.h"
#include "vis/KVRNotification.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<KVRNotification>>& Pending() {
  static std::vector<std::unique_ptr<KVRNotification>> pending;
  return pending;
}

} // namespace

KVRVisManager* KVRVisManager::GetVisManager() {
  static KVRVisManager manager;
  kvrhost::Session* session = kvrhost::Session::Current();
  return session && session->HasVisManager() ? &manager : nullptr;
}

HRESULT KVRVisManager::Commit(KVRNotification& iNotification, KVR3DViewpoint*) {
  kvrhost::CallLog::Record("Commit " + iNotification.Describe());
  return S_OK;
}

void KVRCleaner::DeleteOnTransactionEnd(KVRNotification* iNotification) {
  if (iNotification)
    Pending().emplace_back(iNotification);
}

void KVRCleaner::EndTransaction() {
  // A notification deleted here may release the last reference of an object whose teardown
  // hands over further notifications: take the list first.
  std::vector<std::unique_ptr<KVRNotification>> ending;
  ending.swap(Pending());
}

int KVRCleaner::PendingCount() {
  return static_cast<int>(Pending().size());
}
