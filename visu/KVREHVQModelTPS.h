// The graphic-model extension of sets and constructed geometry: their 3D representation for
// the host's graphic-model export. It holds no data.
#pragma once

#include "vis/KVRIHVQModel.h"

class KVR_EXPORT KVREHVQModelTPS : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVREHVQModelTPS, KVRBaseUnknown)
public:
  KVREHVQModelTPS();
  ~KVREHVQModelTPS() override;

  // The rep of the object's 3D visualisation, with a reference; null without one.
  KVRRep* GetModelRep();
  int MatchesModelerNames(KVRListValKVRUnicodeString* iNames);
  HRESULT ReleaseModelRep(KVRRep* iRep);
  HRESULT PrepareModelRep();
};
