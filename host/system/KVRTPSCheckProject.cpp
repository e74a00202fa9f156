/*
 * Keeps the switches that are on as name and level pairs in one set; a switch on at one level
 * stays off at the others.
 */
#include "system/KVRTPSCheckProject.h"

#include <set>
#include <string>
#include <utility>

namespace {

using Switch = std::pair<std::string, int>;

std::set<Switch>& SwitchesOn() {
  // Built on first use, so calls during static initialisation find it ready.
  static std::set<Switch> switches;
  return switches;
}

} // namespace

int KVRTPSCheckProject(const char* iName, int iLevel) {
  if (!iName)
    return 0;
  return SwitchesOn().count({iName, iLevel}) ? 1 : 0;
}

namespace kvrhost {

void SetProjectSwitch(const char* iName, int iLevel, bool iOn) {
  if (!iName)
    return;
  if (iOn)
    SwitchesOn().insert({iName, iLevel});
  else
    SwitchesOn().erase({iName, iLevel});
}

void ClearProjectSwitches() {
  SwitchesOn().clear();
}

} // namespace kvrhost
