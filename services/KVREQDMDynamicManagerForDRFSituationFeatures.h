// The situation-feature manager of a datum reference frame: a data extension of the plain
// object "KVRQDMDRFSituationFeatures" that the DRF services create for each frame. Its entries
// are keyed by the normal form of the datum-feature text, the modifier and the compartment.
#pragma once

#include "tolerancing/KVRIQDMDynamicManagerForDRFSituationFeatures.h"

class KVRSysSimpleHashTable;

class KVR_EXPORT KVREQDMDynamicManagerForDRFSituationFeatures
    : public KVRIQDMDynamicManagerForDRFSituationFeatures {
  KVR_DECLARE_CLASS(KVREQDMDynamicManagerForDRFSituationFeatures, KVRBaseUnknown,
                    KVRIQDMDynamicManagerForDRFSituationFeatures)
public:
  KVREQDMDynamicManagerForDRFSituationFeatures();
  ~KVREQDMDynamicManagerForDRFSituationFeatures() override;

  HRESULT AddSituationFeature(const KVRUnicodeString& iDatumFeature,
                              const KVRUnicodeString& iModifier, unsigned int* iCompartment,
                              KVRBaseUnknown* iFeature) override;
  HRESULT GetSituationFeature(const KVRUnicodeString& iDatumFeature,
                              const KVRUnicodeString& iModifier, unsigned int* iCompartment,
                              KVRBaseUnknown** oFeature) override;
  HRESULT GetSituationFeatureCount(unsigned int* oCount) override;
  HRESULT GetSituationFeatureAt(int* iPosition, KVRUnicodeString& oDatumFeature,
                                KVRUnicodeString& oModifier, unsigned int& oCompartment,
                                KVRBaseUnknown_var& oFeature) override;
  HRESULT SetTPS(KVRBaseUnknown* iObject) override;

  // The hash of an entry, from the texts of its key and modifier and its compartment: it only
  // places the entry in the table, which finds entries by comparing them.
  static unsigned int HashEntry(void* iEntry);
  static int CompareEntries(void* iFirst, void* iSecond);

private:
  // The normal form of the datum feature, without its modifiers; false when it cannot be had.
  bool ComputeKey(const KVRUnicodeString& iDatumFeature, KVRUnicodeString& oKey) const;

  KVRSysSimpleHashTable* _table = nullptr;
  KVRBaseUnknown_var _annotation;
};

// One entry of the manager.
struct KVRQDMSituationFeatureEntry {
  KVRUnicodeString key;
  unsigned int compartment = 0;
  KVRBaseUnknown_var feature;
  KVRUnicodeString datumFeature;
  KVRUnicodeString modifier;
};
