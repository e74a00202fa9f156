// The feature container of a part document ("KVRPrtCont"), holding the part feature.
#pragma once

#include "feature/KVRISpecObject.h"

class KVRGeoFactory;

class KVR_EXPORT KVRIPrtContainer : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPrtContainer, KVRBaseUnknown)
public:
  // position 1: the part feature of the container's document, with a reference; E_FAIL and
  // null when the document is not a part.
  virtual HRESULT GetPart(KVRISpecObject** oPart) = 0;
  // position 2: the geometric factory of the container's part, with a reference; E_FAIL and
  // null when the document has no geometry.
  virtual HRESULT GetGeometricFactory(KVRGeoFactory** oFactory) = 0;
};
KVR_DECLARE_HANDLER(KVRIPrtContainer);
