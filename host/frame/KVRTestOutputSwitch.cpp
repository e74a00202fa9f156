/*
 * Keeps one flag for the whole program, off until it is set.
 */
#include "frame/KVRTestOutputSwitch.h"

namespace {
bool gTestOutput = false;
}

int KVRIsTestOutputSwitchOn() {
  return gTestOutput ? 1 : 0;
}

namespace kvrhost {
void SetTestOutputSwitch(bool iOn) {
  gTestOutput = iOn;
}
} // namespace kvrhost
