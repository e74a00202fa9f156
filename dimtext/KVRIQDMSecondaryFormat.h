// The secondary numerical display format of a dimension: the value shown beside the main one.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIQDMSecondaryFormat : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRIQDMSecondaryFormat, KVRBaseUnknown,
                             "{C96ECBC3-5D61-40F5-8DCA-B736A015F5A9}")
public:
  virtual HRESULT GetFormatName(KVRUnicodeString& oName) = 0;
  virtual HRESULT GetAvailableDisplayFactor(int& oCount) = 0;
  virtual HRESULT GetDisplayFactor(int& oFactor) = 0;
  virtual HRESULT SetFormatName(const KVRUnicodeString& iName) = 0;
  virtual HRESULT SetDisplayFactor(const int& iFactor) = 0;
  virtual HRESULT GetFormatUnit(int& oUnit) = 0;
  // The precision step (0.01).
  virtual HRESULT GetFormatPrecision(double& oStep) = 0;
  virtual HRESULT SetFormatPrecision(const double& iStep) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMSecondaryFormat);
