#include "ttrs/TTRSSet.h"

#include "feature/Feature.h"
#include "om/KVRRegistration.h"
#include "ttrs/TTRSContainer.h"

#include <tuple>
#include <unordered_set>
#include <vector>

namespace kvrhost {

namespace {

std::vector<TTRS*> TTRSOf(KVRBaseUnknown* iOwner) {
  std::vector<TTRS*> list;
  auto* owner = dynamic_cast<Feature*>(iOwner);
  TTRSContainer* container = owner ? TTRSContainer::Of(owner->GetDocument()) : nullptr;
  if (!container)
    return list;
  for (TTRS* ttrs : container->AllTTRS())
    if (!ttrs->IsNull() && ttrs->OwnerSet() == iOwner)
      list.push_back(ttrs);
  return list;
}

} // namespace

TTRSSet::TTRSSet() : ModelObject("KVRTTRSSet") {}

bool TTRSSet::IsOlderThan(int iMajor, int iMinor, int iService) const {
  return std::tie(_version[0], _version[1], _version[2]) < std::tie(iMajor, iMinor, iService);
}

void TTRSSet::SetOwner(Feature* iOwner) {
  _owner = iOwner ? static_cast<KVRBaseUnknown*>(static_cast<ModelObject*>(iOwner)) : nullptr;
}

void TTRSSet::GetAllChildren(const char* iType, KVRListValKVRBaseUnknown_var& oList) {
  std::vector<TTRS*> list = TTRSOf(_owner.Get());
  if (list.empty())
    return;
  // Every TTRS answers alike, and so does every RGE: the type is asked once of each class.
  const bool ttrsWanted = AnswersInterfaceNamed(static_cast<KVRITTRS*>(list.front()), iType);
  int rgeWanted = -1;
  // An RGE that several TTRS stand on is one descendant.
  std::unordered_set<RGE*> met;
  met.reserve(list.size() * 2);
  for (TTRS* ttrs : list) {
    if (ttrsWanted)
      oList.Append(KVRBaseUnknown_var(static_cast<KVRITTRS*>(ttrs)));
    if (rgeWanted == 0)
      continue;
    for (const KVRBaseUnknown_var& component : ttrs->Components()) {
      auto* rge = dynamic_cast<RGE*>(component.get());
      if (!rge || rge->IsNull() || !met.insert(rge).second)
        continue;
      if (rgeWanted < 0)
        rgeWanted = AnswersInterfaceNamed(static_cast<KVRIRGE*>(rge), iType) ? 1 : 0;
      if (rgeWanted == 0)
        break;
      oList.Append(component);
    }
  }
}

int TTRSSet::GetNumberOfChildren() {
  return static_cast<int>(TTRSOf(_owner.Get()).size());
}

KVRBaseUnknown_var TTRSSet::GetChildAtPosition(int iPosition) {
  std::vector<TTRS*> list = TTRSOf(_owner.Get());
  if (iPosition < 1 || iPosition > static_cast<int>(list.size()))
    return nullptr;
  return KVRBaseUnknown_var(static_cast<KVRITTRS*>(list[static_cast<std::size_t>(iPosition - 1)]));
}

} // namespace kvrhost

using kvrhost::TTRSSet;
KVR_IMPLEMENT_CLASS(TTRSSet, Implementation, "KVRTTRSSet")
