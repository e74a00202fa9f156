// The thread analysis of part design: the threadable features a user feature made.
#pragma once

#include "feature/KVRListValKVRISpecObject_var.h"
#include "om/KVRHandler.h"

class KVR_EXPORT KVRIPrtThreadAnalysisServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPrtThreadAnalysisServices, KVRBaseUnknown)
public:
  // position 1: appends the threadable features of iFeature's result, in creation order;
  // iScope is the feature whose result is searched (callers give iFeature again). E_FAIL
  // for a null feature.
  virtual HRESULT AnalyseThreads(KVRBaseUnknown* iFeature, KVRBaseUnknown* iScope,
                                 KVRListValKVRISpecObject_var& ioFeatures) = 0;
};
KVR_DECLARE_HANDLER(KVRIPrtThreadAnalysisServices);
