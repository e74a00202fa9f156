#include "visu/KVREHVQModelTPS.h"

#include "om/KVRRegistration.h"
#include "vis/KVRI3DGeoVisu.h"

KVREHVQModelTPS::KVREHVQModelTPS() = default;

KVREHVQModelTPS::~KVREHVQModelTPS() = default;

KVRRep* KVREHVQModelTPS::GetModelRep() {
  KVRI3DGeoVisu_var visu(GetImpl());
  KVRRep* rep = nullptr;
  if (visu && FAILED(visu->GiveRep(&rep)))
    return nullptr;
  return rep;
}

int KVREHVQModelTPS::MatchesModelerNames(KVRListValKVRUnicodeString* iNames) {
  if (!iNames || iNames->Size() == 0)
    return 1;
  // The modeler name that annotation objects answer to.
  return iNames->Locate(KVRUnicodeString("HB&N"));
}

HRESULT KVREHVQModelTPS::ReleaseModelRep(KVRRep* iRep) {
  if (!iRep)
    return E_FAIL;
  // The rep came with the caller's reference. Destroy gives it back itself only for a rep that
  // nothing else held; otherwise it goes here, once the bags and the cache have let go.
  const bool held = iRep->IsHeld();
  iRep->Destroy();
  if (held)
    iRep->Release();
  return S_OK;
}

HRESULT KVREHVQModelTPS::PrepareModelRep() {
  return S_OK;
}

class TIEKVRIHVQModelKVREHVQModelTPS : public KVRTie<KVRIHVQModel, KVREHVQModelTPS> {
public:
  using KVRTie::KVRTie;
  KVRRep* GetModelRep() override { return Impl()->GetModelRep(); }
  int MatchesModelerNames(KVRListValKVRUnicodeString* a) override {
    return Impl()->MatchesModelerNames(a);
  }
  HRESULT ReleaseModelRep(KVRRep* a) override { return Impl()->ReleaseModelRep(a); }
  HRESULT PrepareModelRep() override { return Impl()->PrepareModelRep(); }
};

KVR_IMPLEMENT_CLASS(KVREHVQModelTPS, CodeExtension, "KVRTPSSet")
KVR_EXTENSION_OF(KVREHVQModelTPS, "KVR_*TOLERANC_TOLP")
KVR_EXTENSION_OF(KVREHVQModelTPS, "KVR_*TOLERANC_TOLA")
KVR_EXTENSION_OF(KVREHVQModelTPS, "TPSPoint")
KVR_EXTENSION_OF(KVREHVQModelTPS, "TPSPlane")
KVR_EXTENSION_OF(KVREHVQModelTPS, "TPSLine")
KVR_EXTENSION_OF(KVREHVQModelTPS, "TPSCylinder")
KVR_EXTENSION_OF(KVREHVQModelTPS, "TPSCurve")
KVR_EXTENSION_OF(KVREHVQModelTPS, "TPSCircle")
KVR_EXTENSION_OF(KVREHVQModelTPS, "TPSThread")
KVR_TIE_FORWARDER_ENTRY(KVRIHVQModel, KVREHVQModelTPS, TIEKVRIHVQModelKVREHVQModelTPS)
