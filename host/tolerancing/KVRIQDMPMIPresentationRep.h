// A presentation representation kept inside an annotation feature.
#pragma once

#include "om/KVRHandler.h"

class KVRRep;

class KVR_EXPORT KVRIQDMPMIPresentationRep : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMPMIPresentationRep, KVRBaseUnknown)
public:
  // position 1
  virtual HRESULT SetPresentationRep(KVRRep* iRep) = 0;
  // position 2
  virtual HRESULT GetPresentationRep(KVRRep** oRep) = 0;
  // position 3
  virtual int HasPresentationRep() = 0;
  // position 4
  virtual HRESULT SetPresentationMode(int iMode) = 0;
  // position 5
  virtual int GetPresentationMode() = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMPMIPresentationRep);
