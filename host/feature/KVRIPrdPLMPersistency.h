// How a product document is stored: its persistency mode and whether its clusters are kept
// in files of their own.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIPrdPLMPersistency : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPrdPLMPersistency, KVRBaseUnknown)
public:
  // position 1: the persistency mode (1 for a document stored with its clusters).
  virtual HRESULT GetPersistencyMode(int& oMode) = 0;
  // position 2: 1 when the clusters of the document are stored in files of their own.
  virtual HRESULT GetClusterFileMode(int& oMode) = 0;
};
KVR_DECLARE_HANDLER(KVRIPrdPLMPersistency);
