/*
 * Tells whether a leaf is something other than a feature and finds the feature that owns a B-rep
 * access, through an object handed out by the creation function.
 */
#include "ttrs/KVRIRGEAssociativityServices.h"

#include "feature/Feature.h"
#include "geometry/KVRIBRepAccess.h"
#include "fixture/FaultPlan.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

class RGEAssociativityServices : public KVRIRGEAssociativityServices {
  KVR_DECLARE_CLASS(RGEAssociativityServices, KVRBaseUnknown, KVRIRGEAssociativityServices)
public:
  int ClassifyLeaf(const KVRBaseUnknown_var& iLeaf, int& ioClass) override {
    KVRBaseUnknown* leaf = iLeaf ? iLeaf->GetImpl() : nullptr;
    // The test covers the whole condition, so a null leaf gives 0, the same answer as a feature.
    ioClass = leaf && !dynamic_cast<Feature*>(leaf) ? 1 : 0;
    return ioClass;
  }
  HRESULT GetFeatureOfBRep(KVRBaseUnknown* iAccess, KVRBaseUnknown** oFeature) override {
    if (!oFeature)
      return E_INVALIDARG;
    *oFeature = nullptr;
    KVRIBRepAccess_var access(iAccess);
    // A successful call that leaves the owner null also ends in E_FAIL, so S_OK means that
    // *oFeature is set.
    if (!access || FAILED(access->GetOwningFeature(oFeature)) || !*oFeature)
      return E_FAIL;
    return S_OK;
  }
};

} // namespace kvrhost

HRESULT CreateKVRIRGEAssociativityServices(KVRIRGEAssociativityServices** oServices) {
  if (!oServices)
    return E_INVALIDARG;
  *oServices = nullptr;
  if (kvrhost::FaultPlan::IsFailing(kvrhost::FaultPoint::TTRSServices))
    return E_FAIL;
  *oServices = new kvrhost::RGEAssociativityServices;
  return S_OK;
}

using kvrhost::RGEAssociativityServices;
KVR_IMPLEMENT_CLASS(RGEAssociativityServices, Implementation, "KVRRGEAssociativityServices")
