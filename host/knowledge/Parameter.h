// A knowledge parameter feature, stored in an attribute of the feature it belongs to or listed by
// it. Its alias is its name.
#pragma once

#include "feature/Feature.h"
#include "knowledge/KVRIVuyParm.h"

#include <optional>

namespace kvrhost {

class KVR_EXPORT Parameter : public Feature, public KVRIVuyParm {
  KVR_DECLARE_CLASS(Parameter, Feature, KVRIVuyParm)
public:
  // iMagnitude "LENGTH", "ANGLE" or empty; nullopt makes a parameter without a value.
  Parameter(const std::string& iName, const std::string& iMagnitude, std::optional<double> iValue);
  // A text parameter (late type "KVRVuyStringParam") holding iText.
  Parameter(const std::string& iName, const KVRUnicodeString& iText);

  KVRUnicodeString GetParmName() override { return Name(); }
  KVRUnicodeString GetMagnitudeName() override { return KVRUnicodeString(_magnitude); }
  HRESULT GetRealValue(double* oValue) override;
  HRESULT GetIntegerValue(int* oValue) override;
  int IsValuated() override { return _value || _text ? 1 : 0; }
  HRESULT GetTextValue(KVRUnicodeString& oText) override;
  // A text parameter takes a new text; E_FAIL for a real parameter.
  HRESULT SetTextValue(const KVRUnicodeString& iText);

private:
  std::string _magnitude;
  std::optional<double> _value;
  std::optional<KVRUnicodeString> _text;
};

} // namespace kvrhost
