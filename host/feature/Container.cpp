#include "feature/Container.h"

#include "feature/Document.h"
#include "feature/HandOut.h"
#include "om/KVRRegistration.h"
#include "ttrs/TTRSContainer.h"

namespace kvrhost {

Container::Container(std::string iName, std::string iLateType)
    : ModelObject(std::move(iLateType)), _name(std::move(iName)) {}

Container::~Container() = default;

Document* Container::GetDocument() const {
  return dynamic_cast<Document*>(_document.Get());
}

void Container::SetDocument(Document* iDocument) {
  _document = static_cast<KVRBaseUnknown*>(iDocument);
}

void Container::AddMember(Feature* iFeature) {
  if (!iFeature)
    return;
  iFeature->SetContainer(this);
  _members.emplace_back(static_cast<KVRBaseUnknown*>(iFeature));
}

std::vector<Feature*> Container::Members() const {
  std::vector<Feature*> members;
  for (const KVRBaseUnknown_var& member : _members)
    members.push_back(dynamic_cast<Feature*>(member.get()));
  return members;
}

HRESULT Container::GetPart(KVRISpecObject** oPart) {
  if (!oPart)
    return E_INVALIDARG;
  Document* document = GetDocument();
  return HandOutHeld(document ? document->PartFeature() : nullptr, oPart);
}

HRESULT Container::GetGeometricFactory(KVRGeoFactory** oFactory) {
  if (!oFactory)
    return E_INVALIDARG;
  *oFactory = nullptr;
  TTRSContainer* container = TTRSContainer::Of(GetDocument());
  return container ? HandOut(static_cast<KVRBaseUnknown*>(&container->Geometry()), oFactory)
                   : E_FAIL;
}

KVRDocument* Container::GetLinkDocument() {
  return GetDocument();
}

HRESULT Container::ListMembersHere(const char* iInterfaceName, KVRIUnknownList** oList) {
  if (!oList || !iInterfaceName)
    return E_INVALIDARG;
  *oList = nullptr;
  KVRIUnknownList_var list;
  HRESULT result = KVRCreateKVRIUnknownList(list.OutTyped());
  if (FAILED(result))
    return result;
  const IID iid = kvrom_detail::IIDFromName(iInterfaceName);
  // The query only tells whether a member answers; its answer points at that interface, whose
  // type is not known here, so the reference it added goes back through the member and the
  // list holds the member itself.
  // Members lie apart in memory and each is queried: the one some members on starts to load
  // while this one is queried.
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0; i < _members.size(); ++i) {
    if (i + kAhead < _members.size())
      __builtin_prefetch(_members[i + kAhead].get());
    const KVRBaseUnknown_var& member = _members[i];
    void* answer = nullptr;
    if (!member || FAILED(KVROmxQI(member.get(), iid, &answer)) || !answer)
      continue;
    member->Release();
    int count = 0;
    if (SUCCEEDED(list->Count(&count)))
      list->Add(count, member.get());
  }
  return HandOutHeld(list.get(), oList);
}

} // namespace kvrhost

using kvrhost::Container;
KVR_IMPLEMENT_CLASS(Container, Implementation, "KVRSpecContainer")
