#include "drafting/DraftingContainer.h"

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

DraftingStandard* DraftingContainer::Standard(const std::string& iName) {
  auto found = _standards.find(iName);
  if (found == _standards.end()) {
    const StandardDefinition* definition = FindStandardDefinition(iName);
    if (!definition)
      return nullptr;
    KVRBaseUnknown_var standard;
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
  if (!standard)
    return E_FAIL;
  return standard->QueryInterface(KVRIAnnotationStandard::ClassIID,
                                  reinterpret_cast<void**>(oStandard));
}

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
  DraftingStandard* standard = drafting ? drafting->Standard(drafting->CurrentStandard()) : nullptr;
  if (!standard)
    return E_FAIL;
  return standard->QueryInterface(KVRIDftStandard::ClassIID, reinterpret_cast<void**>(oStandard));
}

} // namespace kvrhost

using kvrhost::DraftingContainer;
KVR_IMPLEMENT_CLASS(DraftingContainer, Implementation, "KVRDrwCont")
using kvrhost::SetDraftingStandard;
KVR_IMPLEMENT_CLASS(SetDraftingStandard, DataExtension, "KVRTPSSet")
KVR_BOA_ENTRY(KVRIDftElementWithStandard, SetDraftingStandard)
