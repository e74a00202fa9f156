// The typed values of an entry of a drafting standard's table "NUMERICAL_DISPLAY": its
// number of factors, unit kind, base ratio and the ratios of its factor groups.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

// One typed value of a standard entry.
class KVR_EXPORT KVRDrwSTDValue {
public:
  enum class Type { None, Int, Double, Text };

  KVRDrwSTDValue() = default;
  explicit KVRDrwSTDValue(int iValue) : _type(Type::Int), _int(iValue) {}
  explicit KVRDrwSTDValue(double iValue) : _type(Type::Double), _double(iValue) {}
  explicit KVRDrwSTDValue(const KVRUnicodeString& iValue) : _type(Type::Text), _text(iValue) {}

  Type GetType() const { return _type; }
  // Each answers E_FAIL and leaves the output alone when the value has another type.
  HRESULT GetValue(int& oValue) const;
  HRESULT GetValue(double& oValue) const;
  HRESULT GetValue(KVRUnicodeString& oValue) const;

private:
  Type _type = Type::None;
  int _int = 0;
  double _double = 0.0;
  KVRUnicodeString _text;
};

class KVR_EXPORT KVRDrwNumDispDescr : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRDrwNumDispDescr, KVRBaseUnknown)
public:
  // Names of the values.
  static constexpr const char* NumberOfFactors = "NbFactors"; // int, 1 to 3
  // int: 1 metric length, 2 imperial length, 3 radian, 4 degree, 5 grade
  static constexpr const char* UnitKind = "UnitKind";
  static constexpr const char* BaseRatio = "BaseRatio"; // double
  // double, the ratio of factor group n: "Ratio1", "Ratio2", "Ratio3"
  static constexpr const char* GroupRatioPrefix = "Ratio";

  // position 1: the 16-character name of the entry.
  virtual HRESULT GetName(KVRUnicodeString& oName) = 0;
  // position 2: a value by name; E_FAIL with an empty value for an unknown name.
  virtual HRESULT GetValue(const char* iValueName, KVRDrwSTDValue& oValue) = 0;
};
KVR_DECLARE_HANDLER(KVRDrwNumDispDescr);
