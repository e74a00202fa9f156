/*
 * Gives the dictionary's magnitudes and units as objects that keep a name and look up the
 * session's record at each call, so a changed current unit or symbol text shows in objects already
 * handed out.
 */
#include "knowledge/Magnitude.h"

#include "knowledge/KVRParmDictionary.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

Magnitude::Magnitude(std::string iName) : ModelObject("KVRVuyMagnitude"), _name(std::move(iName)) {}

HRESULT Magnitude::GetName(KVRUnicodeString& oName) {
  oName = _name;
  return S_OK;
}

HRESULT Magnitude::GetCurrentUnit(KVRISpecObject** oUnit) {
  if (!oUnit)
    return E_INVALIDARG;
  *oUnit = nullptr;
  const std::string name = CurrentUnitName(_name);
  // Catches both a magnitude without a current unit and a unit name the list does not hold.
  if (!FindUnit(name))
    return E_FAIL;
  *oUnit = new Unit(name);
  return S_OK;
}

Unit::Unit(const std::string& iName) : Feature("KVRVuyUnit", iName), _unit(iName) {}

HRESULT Unit::GetText(KVRUnicodeString& oText) {
  const UnitDefinition* unit = FindUnit(_unit);
  if (!unit)
    return E_FAIL;
  oText = unit->text;
  return S_OK;
}

double Unit::ConvertToMKS(double iValue) {
  const UnitDefinition* unit = FindUnit(_unit);
  // With "DEG", 180 becomes pi; a unit no longer found returns the value unchanged.
  return unit ? iValue * unit->toMKS : iValue;
}

} // namespace kvrhost

using kvrhost::Magnitude;
using kvrhost::Unit;
KVR_IMPLEMENT_CLASS(Magnitude, Implementation, "KVRVuyMagnitude")
KVR_IMPLEMENT_CLASS(Unit, Implementation, "KVRVuyUnit")
