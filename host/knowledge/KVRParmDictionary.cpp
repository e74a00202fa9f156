/*
 * Keeps one session-wide record of units, current units and availability, and answers dictionary
 * lookups from it. Setters change the record in place and ResetKnowledge puts the starting values
 * back. Lookups by name make a new Magnitude or Unit object each time, and these hold just the
 * name, so they follow later changes to the record.
 */
#include "knowledge/KVRParmDictionary.h"

#include "knowledge/Magnitude.h"

#include <map>
#include <numbers>
#include <vector>

namespace kvrhost {

namespace {

const std::vector<UnitDefinition> kUnits = {{"MM", "mm", 0.001},
                                            {"CM", "cm", 0.01},
                                            {"METER", "m", 1.0},
                                            {"KM", "km", 1000.0},
                                            {"INCH", "in", 0.0254},
                                            {"FOOT", "ft", 0.3048},
                                            {"DEG", "deg", std::numbers::pi / 180.0},
                                            {"RAD", "rad", 1.0}};

struct KnowledgeState {
  bool available = true;
  std::map<std::string, std::string> current{{"LENGTH", "MM"}, {"ANGLE", "DEG"}};
  std::vector<UnitDefinition> units = kUnits;
};

KnowledgeState& State() {
  // Allocated once and not deleted, so the record stays usable while other static objects are
  // destroyed at exit.
  static auto* state = new KnowledgeState;
  return *state;
}

} // namespace

// The pointer leads into the session's own list, so read it at once: ResetKnowledge replaces the
// list's contents.
const UnitDefinition* FindUnit(const std::string& iName) {
  for (const UnitDefinition& unit : State().units)
    if (unit.name == iName)
      return &unit;
  return nullptr;
}

void ResetKnowledge() {
  State() = KnowledgeState{};
}

void SetKnowledgeAvailable(bool iAvailable) {
  State().available = iAvailable;
}

void SetCurrentUnit(const std::string& iMagnitude, const std::string& iUnit) {
  // An unknown magnitude name is added here, and FindMagnitude then answers it. The unit name is
  // stored unchecked.
  State().current[iMagnitude] = iUnit;
}

std::string CurrentUnitName(const std::string& iMagnitude) {
  auto found = State().current.find(iMagnitude);
  return found == State().current.end() ? std::string() : found->second;
}

void SetUnitText(const std::string& iUnit, const std::string& iText) {
  for (UnitDefinition& unit : State().units)
    if (unit.name == iUnit)
      unit.text = iText;
}

} // namespace kvrhost

KVRIVuyMagnitude_var KVRParmDictionary::FindMagnitude(const char* iName) const {
  KVRIVuyMagnitude_var magnitude;
  if (!iName || !kvrhost::State().current.count(iName))
    return magnitude;
  magnitude.Attach(new kvrhost::Magnitude(iName));
  return magnitude;
}

KVRIVuyUnit_var KVRParmDictionary::FindUnit(const char* iName) const {
  KVRIVuyUnit_var unit;
  if (iName && kvrhost::FindUnit(iName))
    unit.Attach(new kvrhost::Unit(iName));
  return unit;
}

KVRParmDictionary* KVRVuyGlobalFunctions::GetParmDictionary() {
  static KVRParmDictionary dictionary;
  // Availability is tested only here; a dictionary pointer obtained earlier keeps answering.
  return kvrhost::State().available ? &dictionary : nullptr;
}
