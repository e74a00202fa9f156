// The main numerical display format of a tolerance target, a tolerance or a reference frame.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIQDMFormat : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRIQDMFormat, KVRBaseUnknown,
                             "{BCE89282-29DB-4FFE-93E0-7CBF091E3208}")
public:
  virtual HRESULT GetFormatName(KVRUnicodeString& oName) = 0;
  // The number of display factors the description of the format's name offers.
  virtual HRESULT GetAvailableDisplayFactor(int& oCount) = 0;
  virtual HRESULT GetDisplayFactor(int& oFactor) = 0;
  // Sets a description of the standard by name; the display factor and unit follow it.
  virtual HRESULT SetFormatName(const KVRUnicodeString& iName) = 0;
  // E_INVALIDARG unless 1 <= factor <= the available count.
  virtual HRESULT SetDisplayFactor(const int& iFactor) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMFormat);
