/*
 * Serves the standards and connectors of a drafting container, and lets an annotation set and a
 * global factory function reach them. Standards are built from their definitions when first asked
 * for and then kept by name, while connectors are kept in a list as they are created. Queries for
 * the current standard go through the stored name, so changing that name redirects later queries
 * without touching the standards already made. Interface pointers are handed out with a reference
 * for the caller.
 */
#include "drafting/DraftingContainer.h"

#include "drafting/DraftingConnector.h"
#include "fixture/CallLog.h"
#include "om/KVRRegistration.h"
#include "system/KVRAllocString.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/WideText.h"

#include <cstring>
#include <cwchar>

namespace kvrhost {

DraftingContainer::DraftingContainer(std::string iCurrentStandard)
    : ModelObject("KVRDrwCont"), _current(std::move(iCurrentStandard)) {}

DraftingContainer::~DraftingContainer() = default;

// The map owns the standard and the returned pointer carries no reference of its own; callers that
// hand it out must add one. Repeated requests for a name give the same object.
DraftingStandard* DraftingContainer::Standard(const std::string& iName) {
  auto found = _standards.find(iName);
  if (found == _standards.end()) {
    const StandardDefinition* definition = FindStandardDefinition(iName);
    // An unknown name adds nothing to the map, so it is looked up again at each request.
    if (!definition)
      return nullptr;
    KVRBaseUnknown_var standard;
    // Attach takes over the reference the new object starts with, so the map's copy ends up as the
    // only holder.
    standard.Attach(new DraftingStandard(*definition));
    found = _standards.emplace(iName, standard).first;
  }
  return dynamic_cast<DraftingStandard*>(found->second.get());
}

HRESULT DraftingContainer::GetCurrentStandardName(wchar_t** oName) {
  return HandOutWideText(KVRUnicodeString(_current), oName);
}

HRESULT DraftingContainer::GetCurrentStandardName(char** oName) {
  if (!oName)
    return E_INVALIDARG;
  *oName = KVRAllocString(static_cast<int>(_current.size()));
  if (!*oName)
    return E_OUTOFMEMORY;
  std::memcpy(*oName, _current.data(), _current.size());
  return S_OK;
}

HRESULT DraftingContainer::GetStandard(const wchar_t* iName, KVRIDftStandard** oStandard) {
  if (!oStandard)
    return E_INVALIDARG;
  *oStandard = nullptr;
  if (!iName)
    return E_INVALIDARG;
  KVRUnicodeString name;
  name.BuildFromWChar(iName);
  // The map is keyed by UTF-8 names, so the wide name is converted before the lookup.
  DraftingStandard* standard = Standard(name.ConvertToUTF8());
  if (!standard)
    return E_FAIL;
  *oStandard = standard;
  standard->AddRef();
  return S_OK;
}

HRESULT DraftingContainer::GetAnnotationStandard(KVRIAnnotationStandard** oStandard) {
  if (!oStandard)
    return E_INVALIDARG;
  *oStandard = nullptr;
  DraftingStandard* standard = Standard(_current);
  // The current name is stored without a check, so an unknown one shows up here as a failure,
  // although GetCurrentStandardName still returns it.
  if (!standard)
    return E_FAIL;
  return standard->QueryInterface(KVRIAnnotationStandard::ClassIID,
                                  reinterpret_cast<void**>(oStandard));
}

HRESULT DraftingContainer::ListMembersHere(const char* iInterfaceName, KVRIUnknownList** oList) {
  if (!oList || !iInterfaceName)
    return E_INVALIDARG;
  *oList = nullptr;
  KVRIUnknownList_var list;
  if (FAILED(KVRCreateKVRIUnknownList(list.OutTyped())) || !list)
    return E_FAIL;
  const IID iid = kvrom_detail::IIDFromName(iInterfaceName);
  // The query only tells whether a connector answers; the reference it added goes back
  // through the connector.
  for (const KVRBaseUnknown_var& connector : _connectors) {
    void* answer = nullptr;
    // Connectors that do not answer the interface are skipped; when none answers, the caller gets
    // an empty list and S_OK.
    if (!connector || connector->IsNull() || FAILED(KVROmxQI(connector.get(), iid, &answer)) ||
        !answer)
      continue;
    connector->Release();
    list->Append(connector.get());
  }
  *oList = list.Detach();
  return S_OK;
}

HRESULT DraftingContainer::CreateDrwConnector(KVRBaseUnknown* iContext, KVRBaseUnknown* iPointed,
                                              KVRBaseUnknown*, KVRBaseUnknown*, int,
                                              KVRIDrwConnector** oConnector, int, int, int,
                                              KVRCell*, KVRBody*) {
  if (!oConnector)
    return E_INVALIDARG;
  *oConnector = nullptr;
  if (!iPointed)
    return E_FAIL;
  // Only the context and the pointed object are used; the context becomes the product that the
  // connector reports through GiveProduct.
  KVRBaseUnknown_var made;
  // The cast to Feature picks one path to the base class, which the connector also reaches through
  // its interfaces.
  made.Attach(static_cast<Feature*>(new DraftingConnector(iPointed, iContext)));
  // The container keeps its own reference, so the connector outlives the caller's pointer and
  // appears in ListMembersHere.
  _connectors.push_back(made);
  return made->QueryInterface(KVRIDrwConnector::ClassIID, reinterpret_cast<void**>(oConnector));
}

// Walks from the extended set to its container and then to the container's current standard. A
// break anywhere on the way leaves a null pointer that the single check before the return turns
// into E_FAIL.
HRESULT SetDraftingStandard::GetDraftingStandard(KVRIDftStandard** oStandard) {
  if (!oStandard)
    return E_INVALIDARG;
  *oStandard = nullptr;
  KVRIQDMSet_var set;
  if (KVRBaseUnknown* owner = GetExtensionOwner())
    owner->QueryInterface(KVRIQDMSet::ClassIID, set.Out());
  KVRBaseUnknown_var container;
  if (set)
    set->GetDraftingContainer(container.OutTyped());
  auto* drafting = dynamic_cast<DraftingContainer*>(container.get());
  // This may create the standard, since Standard builds it on first demand.
  DraftingStandard* standard = drafting ? drafting->Standard(drafting->CurrentStandard()) : nullptr;
  if (!standard)
    return E_FAIL;
  return standard->QueryInterface(KVRIDftStandard::ClassIID, reinterpret_cast<void**>(oStandard));
}

} // namespace kvrhost

HRESULT
KVRDrwConnectorFactory::CreateDrwConnector(KVRBaseUnknown* iContainer, KVRBaseUnknown* iContext,
                                           KVRBaseUnknown* iPointed, KVRBaseUnknown* iFeature,
                                           KVRBaseUnknown* iView, int iAssociativity,
                                           KVRIDrwConnector** oConnector, int iType, int iFirst,
                                           int iSecond, KVRCell* iCell, KVRBody* iBody) {
  // The call is recorded before any check, so failed calls are logged too.
  kvrhost::CallLog::Record("KVRDrwConnectorFactory::CreateDrwConnector");
  if (oConnector)
    *oConnector = nullptr;
  // Building the handle from the container queries it for the factory interface; a container
  // without that interface leaves it empty. The output was cleared beforehand, so the caller then
  // sees null.
  KVRIDrwConnectorFactory_var factory(iContainer);
  if (!factory)
    return E_FAIL;
  return factory->CreateDrwConnector(iContext, iPointed, iFeature, iView, iAssociativity,
                                     oConnector, iType, iFirst, iSecond, iCell, iBody);
}

using kvrhost::DraftingContainer;
KVR_IMPLEMENT_CLASS(DraftingContainer, Implementation, "KVRDrwCont")
using kvrhost::SetDraftingStandard;
KVR_IMPLEMENT_CLASS(SetDraftingStandard, DataExtension, "KVRTPSSet")
KVR_BOA_ENTRY(KVRIDftElementWithStandard, SetDraftingStandard)
