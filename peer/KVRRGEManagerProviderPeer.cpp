// The provider of the sets' dynamic RGE managers, standing for the library that owns sets: a
// set's manager is the library's manager component, named the set's TTRS container.
#include "om/KVRInstantiateComponent.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/RGEManagerProvider.h"
#include "transfer/KVRIQDMDynamicManagerForRGEs.h"
#include "ttrs/TTRSContainer.h"

namespace kvrpeer {

namespace {

HRESULT MakeRGEManager(kvrhost::AnnotationSet* iSet, IUnknown** oManager) {
  if (!oManager)
    return E_INVALIDARG;
  *oManager = nullptr;
  kvrhost::TTRSContainer* container =
      iSet ? kvrhost::TTRSContainer::Of(iSet->GetDocument()) : nullptr;
  if (!container)
    return E_FAIL;
  KVRIQDMDynamicManagerForRGEs_var manager;
  if (FAILED(KVRInstantiateComponent("KVRQDMDynamicManagerForRGEs",
                                     KVRIQDMDynamicManagerForRGEs::ClassIID, manager.Out())) ||
      !manager)
    return E_FAIL;
  if (FAILED(manager->SetRGEContainer(static_cast<KVRBaseUnknown*>(container))))
    return E_FAIL;
  *oManager = manager.Detach();
  return S_OK;
}

// Registered while this library is loaded.
struct ProviderRegistration {
  ProviderRegistration() { kvrhost::SetRGEManagerProvider(MakeRGEManager); }
  ~ProviderRegistration() { kvrhost::SetRGEManagerProvider(nullptr); }
};
const ProviderRegistration kRegistration;

} // namespace

} // namespace kvrpeer
