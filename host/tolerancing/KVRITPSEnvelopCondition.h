// The envelope condition of a dimension, in the two forms the tolerancing model offers; both
// read and write one value.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSEnvelopCondition : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSEnvelopCondition, KVRBaseUnknown)
public:
  // position 1: 1 sets the envelope condition, 0 clears it.
  virtual HRESULT SetEnvelopCondition(int iCondition) = 0;
  // position 2
  virtual HRESULT GetEnvelopCondition(int* oCondition) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSEnvelopCondition);

class KVR_EXPORT KVRIQDMEnvelopConditionDataAccess : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMEnvelopConditionDataAccess, KVRBaseUnknown)
public:
  // positions (ours): read, then write.
  virtual HRESULT GetEnvelopConditionData(int* oCondition) = 0;
  virtual HRESULT SetEnvelopConditionData(int iCondition) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMEnvelopConditionDataAccess);
