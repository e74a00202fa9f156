// Versioning services of the TTRS modeler.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITTRSVersionningServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITTRSVersionningServices, KVRBaseUnknown)
public:
  // position 1
  virtual HRESULT Reserved1() = 0;
  // position 2: the four numbers of a TTRS set's version record (an annotation set or an
  // annotation gives the record of its set's TTRS set); E_FAIL for any other object (the outputs
  // are then left as they were).
  virtual HRESULT GetVersion(IUnknown* iTTRSSet, int* oMajor, int* oMinor, int* oService,
                             int* oGeneration) = 0;
  // position 3 (ours): the level test: oAnswer is 1 when the TTRS set of the object (an
  // annotation set or an annotation) is at the model level (iMajor, iMinor) or later; E_FAIL
  // for an object without a TTRS set.
  virtual HRESULT IsAtModelLevel(IUnknown* iObject, int iMajor, int iMinor, KVRBoolean* oAnswer) = 0;
  // position 4 (ours): the TTRS modeler's release and level an annotation view was made in;
  // E_FAIL for any other object (the outputs are then left as they were).
  virtual HRESULT GetViewVersion(IUnknown* iView, int* oRelease, int* oLevel) = 0;
  // position 5: oOlder is 1 when the TTRS set of the annotation set iSet is older than the
  // model level (iMajor, iMinor, iService); E_FAIL for an object without a TTRS set.
  virtual HRESULT IsOlderThanModelLevel(IUnknown* iSet, int iMajor, int iMinor, int iService,
                                        KVRBoolean* oOlder) = 0;
};
KVR_DECLARE_HANDLER(KVRITTRSVersionningServices);

// New services with a reference for the caller; E_FAIL and null when they cannot be made.
KVR_EXPORT HRESULT CreateKVRITTRSVersionningServices(KVRITTRSVersionningServices** oServices);
