// The forwarder of a visualisation interface (GiveRep, GetExistingRep) onto a visualisation
// extension, for the dictionary entries of the extensions that implement one.
#pragma once

#include "feature/HandOut.h"
#include "om/KVRRegistration.h"
#include "vis/KVRExtIVisu.h"

// What the visualisation manager asks of a forwarder: the extension behind it.
class KVR_EXPORT KVRGeoVisuForwarder {
public:
  virtual ~KVRGeoVisuForwarder() = default;
  virtual KVRExtIVisu* VisuExtension() const = 0;
};

template <class I, class C> class KVRGeoVisuTie : public KVRTie<I, C>, public KVRGeoVisuForwarder {
public:
  using KVRTie<I, C>::KVRTie;
  KVRExtIVisu* VisuExtension() const override { return this->Impl(); }
  HRESULT GiveRep(KVRRep** oRep) override {
    return kvrhost::HandOutHeld<KVRRep>(this->Impl()->GiveRep(), oRep);
  }
  HRESULT GetExistingRep(KVRRep** oRep) override {
    HRESULT hr = kvrhost::HandOutHeld<KVRRep>(this->Impl()->GetRep(), oRep);
    return hr == E_FAIL ? S_OK : hr;
  }
};
