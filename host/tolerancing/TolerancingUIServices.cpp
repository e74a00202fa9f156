#include "tolerancing/TolerancingUIServices.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

namespace {

int& BrokenDisplayMode() {
  static int mode = 0;
  return mode;
}

} // namespace

HRESULT TolerancingUIServices::GetBrokenDisplayMode(int& oMode) {
  oMode = BrokenDisplayMode();
  return S_OK;
}

void TolerancingUIServices::SetBrokenDisplayMode(int iMode) {
  BrokenDisplayMode() = iMode;
}

ScopedBrokenDisplayMode::ScopedBrokenDisplayMode(int iMode) : _previous(BrokenDisplayMode()) {
  BrokenDisplayMode() = iMode;
}

ScopedBrokenDisplayMode::~ScopedBrokenDisplayMode() {
  BrokenDisplayMode() = _previous;
}

} // namespace kvrhost

using kvrhost::TolerancingUIServices;
KVR_IMPLEMENT_CLASS(TolerancingUIServices, Implementation, "KVRTPSUIServices")
