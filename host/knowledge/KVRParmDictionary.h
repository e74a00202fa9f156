// The knowledge dictionary: the magnitudes "LENGTH" and "ANGLE", their units and the
// current unit of each. The session starts with millimetres and degrees current.
#pragma once

#include "knowledge/KVRIVuyMagnitude.h"
#include "knowledge/KVRIVuyUnit.h"

#include <string>

class KVR_EXPORT KVRParmDictionary {
public:
  // A magnitude by name, null when the dictionary has none of that name.
  KVRIVuyMagnitude_var FindMagnitude(const char* iName) const;
  KVRIVuyMagnitude_var LengthType() const { return FindMagnitude("LENGTH"); }
  KVRIVuyMagnitude_var AngleType() const { return FindMagnitude("ANGLE"); }
  // A unit by name ("MM", "FOOT", ...), null when the dictionary has none of that name.
  KVRIVuyUnit_var FindUnit(const char* iName) const;
};

class KVR_EXPORT KVRVuyGlobalFunctions {
public:
  // The session's dictionary, or null when knowledge is not available.
  static KVRParmDictionary* GetParmDictionary();
};

namespace kvrhost {

struct UnitDefinition {
  std::string name;
  std::string text;
  double toMKS; // MKS value of one unit
};

// The unit of that name, or null.
KVR_EXPORT const UnitDefinition* FindUnit(const std::string& iName);

// Session knobs, reset at every session's start and end.
KVR_EXPORT void ResetKnowledge();
KVR_EXPORT void SetKnowledgeAvailable(bool iAvailable);
// An empty unit name leaves the magnitude without a current unit.
KVR_EXPORT void SetCurrentUnit(const std::string& iMagnitude, const std::string& iUnit);
KVR_EXPORT std::string CurrentUnitName(const std::string& iMagnitude);
// Changes the symbol text of a unit for the session.
KVR_EXPORT void SetUnitText(const std::string& iUnit, const std::string& iText);

} // namespace kvrhost
