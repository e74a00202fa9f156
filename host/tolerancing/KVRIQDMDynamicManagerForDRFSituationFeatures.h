// The situation-feature store of a datum reference frame: (datum-feature text, situation
// modifier, compartment) to the feature the user chose for that modifier.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIQDMDynamicManagerForDRFSituationFeatures : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMDynamicManagerForDRFSituationFeatures, KVRBaseUnknown)
public:
  // position 1: S_OK when added, S_FALSE when the entry existed (its feature is replaced).
  virtual HRESULT AddSituationFeature(const KVRUnicodeString& iDatumFeature,
                                      const KVRUnicodeString& iModifier, unsigned int* iCompartment,
                                      KVRBaseUnknown* iFeature) = 0;
  // position 2: the feature of the entry with a reference for the caller.
  virtual HRESULT GetSituationFeature(const KVRUnicodeString& iDatumFeature,
                                      const KVRUnicodeString& iModifier, unsigned int* iCompartment,
                                      KVRBaseUnknown** oFeature) = 0;
  // position 3
  virtual HRESULT GetSituationFeatureCount(unsigned int* oCount) = 0;
  // position 4: the entry at a 1-based position.
  virtual HRESULT GetSituationFeatureAt(int* iPosition, KVRUnicodeString& oDatumFeature,
                                        KVRUnicodeString& oModifier, unsigned int& oCompartment,
                                        KVRBaseUnknown_var& oFeature) = 0;
  // position 5: the annotation the keys are computed for.
  virtual HRESULT SetTPS(KVRBaseUnknown* iObject) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMDynamicManagerForDRFSituationFeatures);
