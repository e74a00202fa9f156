// The host's RGE geometry services: the geometry of an RGE is its support, which also
// carries the model events of that geometry.
#include "ttrs/KVRIRGEGeomServices.h"

#include "om/KVRRegistration.h"

namespace kvrhost {

class RGEGeomServices : public KVRIRGEGeomServices {
  KVR_DECLARE_CLASS(RGEGeomServices, KVRBaseUnknown, KVRIRGEGeomServices)
public:
  HRESULT GetGeometry(KVRIRGE* iRGE, KVRBaseUnknown** oGeometry) override {
    return Support(iRGE, oGeometry);
  }
  HRESULT GetModelEventsObject(KVRIRGE* iRGE, KVRBaseUnknown** oEvents) override {
    return Support(iRGE, oEvents);
  }

private:
  static HRESULT Support(KVRIRGE* iRGE, KVRBaseUnknown** oObject) {
    if (!oObject)
      return E_FAIL;
    *oObject = nullptr;
    KVRBaseUnknown_var support;
    if (!iRGE || FAILED(iRGE->GetSupport(support)) || !support)
      return E_FAIL;
    *oObject = support.get();
    (*oObject)->AddRef();
    return S_OK;
  }
};

} // namespace kvrhost

using kvrhost::RGEGeomServices;
KVR_IMPLEMENT_CLASS(RGEGeomServices, Implementation, "KVRRGEGeomServices")

KVRIRGEGeomServices* GetKVRIRGEGeomServices() {
  // A new object comes with the caller's reference.
  return new kvrhost::RGEGeomServices;
}
