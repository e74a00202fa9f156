// The calls of the batch retrieval to its engine, an outside component (QDM 51): which paths it
// answers itself, which it leaves pending, and the stop flag of a batch.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRRawCollPV.h"

class KVRPathElement;

class KVR_EXPORT KVRIQDMRetrievalEngine : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMRetrievalEngine, KVRBaseUnknown)
public:
  // 1: ends a batch with its paths and the annotation and TTRS lists filled for them.
  virtual HRESULT Finish(KVRRawCollPV* iPaths, KVRRawCollPV* iTPSLists,
                         KVRRawCollPV* iTTRSLists) = 0;
  // 2: queries one path; the three pending collections are filled in step with each other.
  virtual HRESULT QueryPath(KVRPathElement* iPath, int iReserved1, KVRRawCollPV* oPendingPaths,
                            KVRRawCollPV* oPendingTPSLists, KVRRawCollPV* oPendingTTRSLists,
                            int iReserved2) = 0;
  // 3 to 5: hand the pending paths, annotation lists and TTRS lists back to the batch.
  virtual HRESULT GiveBackPaths(KVRRawCollPV* iPending, KVRRawCollPV* ioPaths) = 0;
  virtual HRESULT GiveBackTPSLists(KVRRawCollPV* iPending, KVRRawCollPV* ioLists) = 0;
  virtual HRESULT GiveBackTTRSLists(KVRRawCollPV* iPending, KVRRawCollPV* ioLists) = 0;
  // 6
  virtual HRESULT SetParameter(double iParameter) = 0;
  // 7
  virtual HRESULT GetStopFlag(unsigned char* oStop) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMRetrievalEngine);
