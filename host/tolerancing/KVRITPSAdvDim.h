// The type and sub-type of a dimension.
#pragma once

#include "om/KVRHandler.h"
#include "tolerancing/KVRTPSDimensionTypes.h"

class KVR_EXPORT KVRITPSAdvDim : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSAdvDim, KVRBaseUnknown)
public:
  // position 1: the dimension type (DT).
  virtual HRESULT GetDimensionType(KVRTPSDimensionType* oType) = 0;
  // position 2
  virtual HRESULT Reserved2() = 0;
  // position 3: the dimension sub-type (DU): 1 one feature, 2 several features of one size.
  virtual HRESULT GetDimensionSubType(int* oSubType) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSAdvDim);
