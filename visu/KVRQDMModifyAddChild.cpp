/*
 * Builds and copies the modification of the manager that carries one added child; a null child is
 * reported by an assertion and leaves the notification without one.
 */
#include "visu/KVRQDMModifyAddChild.h"

#include "common/KVRAssertionReport.h"
#include "visu/KVRQDMVisuMngr.h"

#include <cstring>

namespace {
constexpr const char* kSource = "KVRQDMModifyAddChild";
}

KVRQDMModifyAddChild::KVRQDMModifyAddChild(KVRQDMVisuMngr* iManager, KVRBaseUnknown* iChild)
    : KVRModify(iManager, KVRBaseUnknown::ClassIID, 1) {
  if (!iChild) {
    KVR_ASSERT_REPORT_AT(KVRAssertTagPointer, "", kSource, 34);
    return;
  }
  _child = iChild;
}

int KVRQDMModifyAddChild::IsAKindOf(const char* iName) const {
  return KVRModify::IsAKindOf(iName) || (iName && std::strcmp(iName, "KVRModify") == 0);
}

KVRNotification* KVRQDMModifyAddChild::Clone() const {
  if (_child.IsNull())
    KVR_ASSERT_REPORT_AT(KVRAssertTagNone, "NULL Child", kSource, 60);
  // The copy takes the weak reference along, so a clone does not keep the child alive either.
  return new KVRQDMModifyAddChild(*this);
}
