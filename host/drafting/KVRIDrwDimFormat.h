// The numerical display format of a drafting value: description name, unit, display unit,
// precision step, format type and display factor.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIDrwDimFormat : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDrwDimFormat, KVRBaseUnknown)
public:
  virtual HRESULT GetFormatName(KVRUnicodeString& oName) = 0;
  virtual HRESULT GetFormatUnit(int& oUnit) = 0;
  virtual HRESULT GetFormatDisplayUnit(int& oUnit) = 0;
  virtual HRESULT GetFormatPrecision(double& oStep) = 0;
  virtual HRESULT GetFormatType(int& oType) = 0;
  virtual HRESULT GetFormatDisplayFactor(int& oFactor) = 0;
  virtual HRESULT GetAvailableFormatDisplayFactor(int& oCount) = 0;
  virtual HRESULT SetFormatName(const KVRUnicodeString& iName) = 0;
  virtual HRESULT SetFormatUnit(const int& iUnit) = 0;
  virtual HRESULT SetFormatPrecision(const double& iStep) = 0;
  virtual HRESULT SetFormatType(const int& iType) = 0;
  virtual HRESULT SetFormatDisplayFactor(const int& iFactor) = 0;
};
KVR_DECLARE_HANDLER(KVRIDrwDimFormat);
