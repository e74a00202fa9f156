#include "feature/LinkIndex.h"

#include <cstring>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace kvrhost {

namespace {

struct Link {
  KVRBaseUnknown_WR source;
  // Where the source's object-modeler part and its whole object start: only ever handed to the
  // processor as hints to fetch them ahead, never read before the weak reference says that
  // the source lives.
  const void* address;
  const void* start;
  const char* attribute; // the attribute names are literals of the model classes
  int position;
};

// How many links ahead the walk over a long list of links asks for their sources.
constexpr std::size_t kReadAhead = 8;

// Keyed by the target's address; a target that goes forgets its links first, so that no later
// object at the same address inherits them.
std::unordered_map<KVRBaseUnknown*, std::vector<Link>>& Links() {
  static auto* links = new std::unordered_map<KVRBaseUnknown*, std::vector<Link>>;
  return *links;
}

} // namespace

void LinkIndex::Add(KVRBaseUnknown* iTarget, KVRBaseUnknown* iSource, const char* iAttribute,
                    int iPosition) {
  if (!iTarget || !iSource)
    return;
  std::vector<Link>& links = Links()[iTarget];
  // Links of sources that went are dropped as new ones come, so that the list stays short.
  std::erase_if(links, [](const Link& iLink) { return iLink.source.IsNull(); });
  links.push_back(Link{KVRBaseUnknown_WR(iSource), iSource, dynamic_cast<const void*>(iSource),
                       iAttribute, iPosition});
}

void LinkIndex::Remove(KVRBaseUnknown* iTarget, KVRBaseUnknown* iSource, const char* iAttribute) {
  auto found = Links().find(iTarget);
  if (found == Links().end())
    return;
  std::erase_if(found->second, [&](const Link& iLink) {
    return iLink.source.IsNull() ||
           (iLink.source.Get() == iSource && std::strcmp(iLink.attribute, iAttribute) == 0);
  });
  if (found->second.empty())
    Links().erase(found);
}

void LinkIndex::ForgetTarget(KVRBaseUnknown* iTarget) {
  Links().erase(iTarget);
}

KVRListValKVRBaseUnknown_var* LinkIndex::PointingObjects(KVRBaseUnknown* iTarget,
                                                         const IID& iIID) {
  auto found = Links().find(iTarget);
  if (found == Links().end())
    return nullptr;
  KVRListValKVRBaseUnknown_var* list = nullptr;
  const std::vector<Link>& links = found->second;
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (i + kReadAhead < links.size()) {
      __builtin_prefetch(links[i + kReadAhead].address);
      __builtin_prefetch(links[i + kReadAhead].start);
    }
    const Link& link = links[i];
    KVRBaseUnknown* source = link.source.Get();
    if (!source)
      continue;
    // The answer is only tested; its reference goes back through the source, whose count all
    // its interfaces share.
    void* answered = nullptr;
    if (FAILED(source->QueryInterface(iIID, &answered)) || !answered)
      continue;
    source->Release();
    if (!list)
      list = new KVRListValKVRBaseUnknown_var;
    list->Append(KVRBaseUnknown_var(source));
  }
  return list;
}

int LinkIndex::Count(KVRBaseUnknown* iTarget) {
  auto found = Links().find(iTarget);
  if (found == Links().end())
    return 0;
  int count = 0;
  for (const Link& link : found->second)
    count += link.source.IsNull() ? 0 : 1;
  return count;
}

} // namespace kvrhost
