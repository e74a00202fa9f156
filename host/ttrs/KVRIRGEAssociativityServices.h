// The RGE associativity services of the TTRS modeler: how a selected leaf is associated.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIRGEAssociativityServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIRGEAssociativityServices, KVRBaseUnknown)
public:
  // position 1: the classification of a leaf (ours: 1 for geometry picked on a result, a cell
  // or a B-rep access, which featurizes on the last feature; 0 for a feature, selected as
  // itself); ioClass comes preset (2) and receives the same answer.
  virtual int ClassifyLeaf(const KVRBaseUnknown_var& iLeaf, int& ioClass) = 0;
  // position 2 (ours): the feature of a B-rep access (the feature that owns its cell), with a
  // reference for the caller; E_FAIL and null for anything else.
  virtual HRESULT GetFeatureOfBRep(KVRBaseUnknown* iAccess, KVRBaseUnknown** oFeature) = 0;
};
KVR_DECLARE_HANDLER(KVRIRGEAssociativityServices);

// New services with one reference for the caller; they pass the fault point TTRSServices.
KVR_EXPORT HRESULT CreateKVRIRGEAssociativityServices(KVRIRGEAssociativityServices** oServices);
