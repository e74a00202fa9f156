// A magnitude of the knowledge dictionary, and the units it is measured in.
#pragma once

#include "feature/Feature.h"
#include "feature/ModelObject.h"
#include "knowledge/KVRIVuyMagnitude.h"
#include "knowledge/KVRIVuyUnit.h"

namespace kvrhost {

class KVR_EXPORT Magnitude : public ModelObject, public KVRIVuyMagnitude {
  KVR_DECLARE_CLASS(Magnitude, ModelObject, KVRIVuyMagnitude)
public:
  explicit Magnitude(std::string iName);

  HRESULT GetName(KVRUnicodeString& oName) override;
  HRESULT GetCurrentUnit(KVRISpecObject** oUnit) override;

private:
  std::string _name;
};

// A unit is a feature of the dictionary, named after the unit.
class KVR_EXPORT Unit : public Feature, public KVRIVuyUnit {
  KVR_DECLARE_CLASS(Unit, Feature, KVRIVuyUnit)
public:
  explicit Unit(const std::string& iName);

  HRESULT GetText(KVRUnicodeString& oText) override;
  double ConvertToMKS(double iValue) override;

private:
  std::string _unit;
};

} // namespace kvrhost
