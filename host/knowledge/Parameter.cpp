/*
 * Serves the value of a parameter feature that is either real or text. The real constructor fills
 * _value and the text one fills _text, so each getter answers E_FAIL on a parameter of the other
 * kind. A real parameter built with nullopt fails its numeric reads the same way.
 */
#include "knowledge/Parameter.h"

#include "om/KVRRegistration.h"

#include <cmath>

namespace kvrhost {

Parameter::Parameter(const std::string& iName, const std::string& iMagnitude,
                     std::optional<double> iValue)
    : Feature("KVRVuyRealParam", iName), _magnitude(iMagnitude), _value(iValue) {}

Parameter::Parameter(const std::string& iName, const KVRUnicodeString& iText)
    : Feature("KVRVuyStringParam", iName), _text(iText) {}

HRESULT Parameter::GetTextValue(KVRUnicodeString& oText) {
  if (!_text)
    return E_FAIL;
  oText = *_text;
  return S_OK;
}

HRESULT Parameter::SetTextValue(const KVRUnicodeString& iText) {
  if (!_text)
    return E_FAIL;
  _text = iText;
  return S_OK;
}

HRESULT Parameter::GetRealValue(double* oValue) {
  if (!oValue)
    return E_INVALIDARG;
  if (!_value)
    return E_FAIL;
  *oValue = *_value;
  return S_OK;
}

// Rounds to the nearest integer with halves going away from zero: 2.5 gives 3 and -2.5 gives -3.
HRESULT Parameter::GetIntegerValue(int* oValue) {
  if (!oValue)
    return E_INVALIDARG;
  if (!_value)
    return E_FAIL;
  *oValue = static_cast<int>(std::lround(*_value));
  return S_OK;
}

} // namespace kvrhost

using kvrhost::Parameter;
KVR_IMPLEMENT_CLASS(Parameter, Implementation, "KVRVuyRealParam")
