#include "ttrs/TTRSSet.h"

#include "feature/Feature.h"
#include "om/KVRRegistration.h"
#include "ttrs/TTRSContainer.h"

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

namespace kvrhost {

namespace {

// The TTRS container of the owner's document, or null.
TTRSContainer* ContainerOf(KVRBaseUnknown* iOwner) {
  auto* owner = dynamic_cast<Feature*>(iOwner);
  return owner ? TTRSContainer::Of(owner->GetDocument()) : nullptr;
}

std::vector<TTRS*> TTRSOf(KVRBaseUnknown* iOwner) {
  std::vector<TTRS*> list;
  TTRSContainer* container = ContainerOf(iOwner);
  if (!container)
    return list;
  for (TTRS* ttrs : container->AllTTRS())
    if (!ttrs->IsNull() && ttrs->OwnerSet() == iOwner)
      list.push_back(ttrs);
  return list;
}

// The objects met in one walk: open addressing in one array, so that a query reads one line
// and an insertion allocates nothing but the growing array. Objects made one after the other
// lie side by side (see ModelObjectPool.h) and go to neighbouring slots, so that a walk in the
// order of making reads the array in order too; the address bits above a large page are
// mixed in, so that objects of distant regions spread over the array.
class MetObjects {
public:
  explicit MetObjects(std::size_t iExpected) {
    std::size_t size = 16;
    while (size < 2 * iExpected)
      size *= 2;
    _slots.assign(size, nullptr);
  }
  // True when the object was not met before.
  bool Insert(const void* iObject) {
    if (2 * (_count + 1) > _slots.size())
      Grow();
    if (!Place(_slots, iObject))
      return false;
    ++_count;
    return true;
  }

private:
  static bool Place(std::vector<const void*>& ioSlots, const void* iObject) {
    const std::size_t mask = ioSlots.size() - 1;
    const auto address = reinterpret_cast<std::uintptr_t>(iObject);
    std::size_t at = ((address >> 6) + (address >> 21) * 0x9E3779B97F4A7C15ull) & mask;
    for (; ioSlots[at]; at = (at + 1) & mask)
      if (ioSlots[at] == iObject)
        return false;
    ioSlots[at] = iObject;
    return true;
  }
  void Grow() {
    std::vector<const void*> slots(_slots.size() * 2, nullptr);
    for (const void* object : _slots)
      if (object)
        Place(slots, object);
    _slots.swap(slots);
  }
  std::vector<const void*> _slots;
  std::size_t _count = 0;
};

} // namespace

TTRSSet::TTRSSet() : ModelObject("KVRTTRSSet") {}

bool TTRSSet::IsOlderThan(int iMajor, int iMinor, int iService) const {
  return std::tie(_version[0], _version[1], _version[2]) < std::tie(iMajor, iMinor, iService);
}

void TTRSSet::SetOwner(Feature* iOwner) {
  _owner = iOwner ? static_cast<KVRBaseUnknown*>(static_cast<ModelObject*>(iOwner)) : nullptr;
}

void TTRSSet::GetAllChildren(const char* iType, KVRListValKVRBaseUnknown_var& oList) {
  KVRBaseUnknown* owner = _owner.Get();
  TTRSContainer* container = ContainerOf(owner);
  if (!container)
    return;
  // One pass over the container: on a large set every further pass would read each TTRS and
  // RGE from memory again. Every TTRS answers alike, and so does every RGE: the type is asked
  // once of each class.
  int ttrsWanted = -1;
  int rgeWanted = -1;
  // An RGE that several TTRS stand on is one descendant. The components already met are
  // skipped before they are read: a pattern TTRS on RGE that other TTRS stand on reads none.
  const std::vector<TTRS*>& all = container->AllTTRS();
  MetObjects met(all.size());
  // A large set is far apart in memory: the lines of the TTRS some places ahead are asked for
  // in stages (the TTRS, then the parts of its components that the first stage brought in),
  // so that the reads of several TTRS overlap instead of waiting one after the other.
  constexpr std::size_t kAhead = 12;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i + kAhead < all.size())
      all[i + kAhead]->PrefetchLines();
    if (i + kAhead / 2 < all.size())
      all[i + kAhead / 2]->PrefetchComponents();
    if (i + kAhead / 4 < all.size())
      all[i + kAhead / 4]->PrefetchComponentStarts();
    TTRS* ttrs = all[i];
    if (ttrs->IsNull() || ttrs->OwnerSet() != owner)
      continue;
    if (ttrsWanted < 0)
      ttrsWanted = AnswersInterfaceNamed(static_cast<KVRITTRS*>(ttrs), iType) ? 1 : 0;
    if (ttrsWanted)
      oList.Append(KVRBaseUnknown_var(static_cast<KVRITTRS*>(ttrs)));
    if (rgeWanted == 0)
      continue;
    for (const KVRBaseUnknown_var& component : ttrs->Components()) {
      if (!component || !met.Insert(component.get()))
        continue;
      auto* rge = dynamic_cast<RGE*>(component.get());
      if (!rge || rge->IsNull())
        continue;
      if (rgeWanted < 0)
        rgeWanted = AnswersInterfaceNamed(static_cast<KVRIRGE*>(rge), iType) ? 1 : 0;
      if (rgeWanted == 0)
        break;
      // The callers of a large set read the supports of its RGE in the same order.
      rge->PrefetchSupport();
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
