// An RGE: the TTRS modeler's element on one face of a part. It holds its support face and
// answers the face and its body as its topology.
#pragma once

#include "feature/Feature.h"
#include "geometry/KVRFace.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRIRGETopology.h"

namespace kvrhost {

class KVR_EXPORT RGE : public Feature, public KVRIRGE, public KVRIRGETopology {
  KVR_DECLARE_CLASS(RGE, Feature, KVRIRGE, KVRIRGETopology)
public:
  RGE(const std::string& iName, KVRFace* iSupport);

  KVRFace* SupportFace() const { return _support.get(); }

  // KVRIRGE
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT GetSupport(KVRBaseUnknown_var& oSupport) override;

  // KVRIRGETopology
  HRESULT GetTopology(KVRListValKVRBaseUnknown_var** oCells,
                      KVRListValKVRBaseUnknown_var** oBodies) override;

private:
  KVRFace_var _support;
};

} // namespace kvrhost
