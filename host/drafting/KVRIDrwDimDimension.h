// A drafting dimension and its value component.
#pragma once

#include "drafting/KVRIDimCst.h"
#include "drafting/KVRIDrwDimFormat.h"

// The tolerance shown with a dimension value.
class KVR_EXPORT KVRIDrwDimTolerance : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDrwDimTolerance, KVRBaseUnknown)
public:
  // position 1: writes the name of the tolerance's format.
  virtual HRESULT GetTolFormatName(KVRUnicodeString& oName) = 0;
};
KVR_DECLARE_HANDLER(KVRIDrwDimTolerance);

class KVR_EXPORT KVRIDrwDimValueComponent : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDrwDimValueComponent, KVRBaseUnknown)
public:
  // position 1: the format of the main value (1) or of the dual value (2), with a reference;
  // E_FAIL and null for another value.
  virtual HRESULT GetFormat(int iValue, KVRIDrwDimFormat** oFormat) = 0;
  // position 2: the tolerance of the value, with a reference; E_FAIL and null when it has none.
  virtual HRESULT GetTolerance(KVRIDrwDimTolerance** oTolerance) = 0;
};
KVR_DECLARE_HANDLER(KVRIDrwDimValueComponent);

class KVR_EXPORT KVRIDrwDimDimension : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDrwDimDimension, KVRBaseUnknown)
public:
  // position 1: the value component, with a reference.
  virtual HRESULT GetValue(KVRIDrwDimValueComponent** oValue) = 0;
  // position 2
  virtual HRESULT DimensionReserved2() = 0;
  // position 3: the dimension's constraint, with a reference; E_FAIL and null when none.
  virtual HRESULT GetDimCst(KVRIDimCst** oConstraint) = 0;
};
KVR_DECLARE_HANDLER(KVRIDrwDimDimension);
