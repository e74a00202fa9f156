// The platform base of the numerical format extensions of annotation features: a drafting
// format adapter whose fields live in the feature under a property name.
#pragma once

#include "drafting/KVRIAnnotationStandard.h"
#include "drafting/KVRIDrwDimFormat.h"

namespace kvrhost {
struct NumericalFormat;
}

// Every operation of the format answers E_NOTIMPL until a derived class gives it.
class KVR_EXPORT KVRDrwDimFormatAdapter : public KVRIDrwDimFormat {
  KVR_DECLARE_CLASS(KVRDrwDimFormatAdapter, KVRBaseUnknown, KVRIDrwDimFormat)
public:
  HRESULT GetFormatName(KVRUnicodeString&) override { return E_NOTIMPL; }
  HRESULT GetFormatUnit(int&) override { return E_NOTIMPL; }
  HRESULT GetFormatDisplayUnit(int&) override { return E_NOTIMPL; }
  HRESULT GetFormatPrecision(double&) override { return E_NOTIMPL; }
  HRESULT GetFormatType(int&) override { return E_NOTIMPL; }
  HRESULT GetFormatDisplayFactor(int&) override { return E_NOTIMPL; }
  HRESULT GetAvailableFormatDisplayFactor(int&) override { return E_NOTIMPL; }
  HRESULT SetFormatName(const KVRUnicodeString&) override { return E_NOTIMPL; }
  HRESULT SetFormatUnit(const int&) override { return E_NOTIMPL; }
  HRESULT SetFormatPrecision(const double&) override { return E_NOTIMPL; }
  HRESULT SetFormatType(const int&) override { return E_NOTIMPL; }
  HRESULT SetFormatDisplayFactor(const int&) override { return E_NOTIMPL; }
};

class KVR_EXPORT KVRAnnFormatProperty : public KVRDrwDimFormatAdapter {
  KVR_DECLARE_CLASS(KVRAnnFormatProperty, KVRDrwDimFormatAdapter)
public:
  // iProperty: "NumericalFormatProperty" or "SecondaryNumericalFormatProperty".
  explicit KVRAnnFormatProperty(const char* iProperty);

  // Reads answer E_FAIL while the feature holds no format under the property; a setter
  // defines it.
  HRESULT GetFormatName(KVRUnicodeString& oName) override;
  HRESULT GetFormatUnit(int& oUnit) override;
  HRESULT GetFormatDisplayUnit(int& oUnit) override;
  // The step of the format's decimals (0.01 for 2).
  HRESULT GetFormatPrecision(double& oStep) override;
  HRESULT GetFormatType(int& oType) override;
  HRESULT GetFormatDisplayFactor(int& oFactor) override;
  // The number of factors of the description of the format's name.
  HRESULT GetAvailableFormatDisplayFactor(int& oCount) override;
  HRESULT SetFormatName(const KVRUnicodeString& iName) override;
  HRESULT SetFormatUnit(const int& iUnit) override;
  // A step is kept as the decimals it stands for (0.005 as 3).
  HRESULT SetFormatPrecision(const double& iStep) override;
  HRESULT SetFormatType(const int& iType) override;
  HRESULT SetFormatDisplayFactor(const int& iFactor) override;

  virtual HRESULT GetLabel(KVRUnicodeString& oName) { return GetFormatName(oName); }
  virtual HRESULT GetUnit(int& oUnit) { return GetFormatUnit(oUnit); }
  virtual HRESULT GetDisplayUnit(int& oUnit) { return GetFormatDisplayUnit(oUnit); }
  virtual HRESULT GetPrecision(double& oStep) { return GetFormatPrecision(oStep); }
  virtual HRESULT GetType(int& oType) { return GetFormatType(oType); }
  virtual HRESULT GetDisplayFactor(int& oFactor) { return GetFormatDisplayFactor(oFactor); }
  virtual HRESULT SetLabel(const KVRUnicodeString& iName) { return SetFormatName(iName); }
  virtual HRESULT SetDisplayFactor(const int& iFactor) { return SetFormatDisplayFactor(iFactor); }
  virtual HRESULT SetType(const int& iType) { return SetFormatType(iType); }
  virtual HRESULT SetPrecision(const double& iStep) { return SetFormatPrecision(iStep); }
  virtual HRESULT SetUnit(const int& iUnit) { return SetFormatUnit(iUnit); }

protected:
  // The entry of that name of the standard's table "NUMERICAL_DISPLAY", or null.
  virtual KVRDrwNumDispDescr_var DoGetDescriptionFromName(const KVRUnicodeString& iName);
  // The entry of the format's name.
  virtual KVRDrwNumDispDescr_var DoGetDescription();
  // The feature behind the extension.
  virtual KVRBaseUnknown* DoGetFeature();
  // The annotation standard of the feature; the base has none (E_NOTIMPL).
  virtual HRESULT DoGetStandard(KVRIAnnotationStandard_var& oStandard);
  HRESULT DoSetDisplayFactor(int iFactor);
  HRESULT DoSetName(const KVRUnicodeString& iName);
  HRESULT DoSetUnit(int iUnit);
  HRESULT DoSetPrecision(int iDecimals);
  HRESULT DoSetType(int iType);

  const char* PropertyName() const { return _property; }

private:
  // The format under the property; null when the feature keeps none (iDefine: make it).
  kvrhost::NumericalFormat* Format(bool iDefine);

  const char* _property;
};
