#include "services/KVRTPSTTRSServices.h"
#include "geometry/KVRMfFeaturizeModes.h"
#include "ttrs/KVRIRGEAssociativityServices.h"
#include "vis/KVRPathElement.h"
#include "system/KVRTPSCheckProject.h"
#include "services/KVRIQDMClusterServices.h"
#include "cgeom/KVRIQDMConstructedGeomServices.h"
#include "feature/KVRIDescendants.h"
#include "frame/KVRFrmEditor.h"
#include "om/KVRInstantiateComponent.h"
#include "tolerancing/KVRITPSCGManager.h"
#include "tolerancing/KVRITPSCurveCreation.h"
#include "vis/KVRIBuildPath.h"
#include "vis/KVRSO.h"
#include "geometry/KVRIBRepAccess.h"
#include "product/KVRIConnector.h"
#include "drafting/KVRIDrwConnectorFactory.h"
#include "feature/KVROmbLinkApplicativeServices.h"
#include "product/KVRIProduct.h"
#include "system/KVRError.h"

#include "common/KVRAssertionReport.h"
#include "feature/KVRILinkableObject.h"
#include "om/KVRRegistration.h"
#include "services/KVRTPSPointingObjects.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMDocument.h"
#include "tolerancing/KVRIQDMServicesContainers.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPSView.h"
#include "ttrs/KVRIPointingObjects.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRIRGETopology.h"
#include "feature/KVRIContainer.h"
#include "feature/KVRISpecObject.h"
#include "tolerancing/KVRIQDMBrokenAnnotation.h"
#include "tolerancing/KVRITPSUIServices.h"
#include "ttrs/KVRIRGEBroken.h"
#include "ttrs/KVRITTRSList.h"
#include "tree/KVRIRGEGenerateZKBIds.h"
#include "tree/KVRRGEZKBIdLists.h"
#include "common/KVRHandlerHelpers.h"
#include "om/KVRIUnknownList.h"
#include "tolerancing/KVRITPSList.h"
#include "tolerancing/KVRTPSDumpPath.h"
#include "vis/KVR3DViewpoint.h"
#include "vis/KVRI3DGeoVisu.h"
#include "vis/KVRRepPath.h"
#include "vis/KVRVisManager.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kTPSUIServices = 26;
constexpr int kAnnotationModelManager = 23;
// Elements that are featurized on their own (geometry features).
constexpr IID kFeaturizableElementIID = KVR_IID("{0DB7D528-5C0D-4F0E-A72F-A47E0A958A16}");

KVRBaseUnknown* ImplOf(KVRITTRS* iTTRS) {
  return iTTRS ? iTTRS->GetImpl() : nullptr;
}

// A new KVRIUnknownList for an out-pointer, the creating reference handed over.
HRESULT NewUnknownList(KVRIUnknownList** oList) {
  KVRHandler<KVRIUnknownListImpl> made;
  made.Attach(new KVRIUnknownListImpl);
  return made->QueryInterface(KVRIUnknownList::ClassIID, reinterpret_cast<void**>(oList));
}

// The list of the TTRS below a TTRS, made for one walk over them from its front. The walk
// takes each TTRS out as it reaches it, so that the list's reference goes while the object is
// still in cache instead of in a second pass over a large tree when the list is dropped.
class TreeList {
public:
  KVRITTRSList** Out() { return _list.OutTyped(); }
  // The next TTRS of the walk, taken out of the list; null at the end.
  bool Next(KVRITTRS_var& oTTRS) {
    oTTRS = nullptr;
    if (!_list || _list->Size() == 0)
      return false;
    oTTRS = _list->At(0);
    _list->Remove(0);
    return true;
  }

private:
  KVRITTRSList_var _list;
};

// Where a list that an operation may make came from and, when asked, what a given one held on
// entry (only the operations that give a given list back as it came need that copy).
template <class L> class ListGuard {
public:
  using T = typename L::Element;
  enum Keep { KeepEntry, MadeOnly };
  ListGuard(L** ioList, Keep iKeep) : _list(ioList) {
    if (iKeep == KeepEntry && _list && *_list)
      for (int i = 0; i < (*_list)->Size(); ++i)
        _entry.push_back((*_list)->At(i));
  }
  bool Given() const { return !_made; }
  // Makes the list when the pointer holds null; false when it cannot be made.
  bool MakeIfNull(HRESULT (*iCreate)(L**)) {
    if (*_list)
      return true;
    _made = SUCCEEDED(iCreate(_list)) && *_list;
    return _made;
  }
  // A made list is released and set to null; a given one gets back its entry content.
  void Restore() {
    if (!_list || !*_list)
      return;
    if (_made) {
      ReleaseInterfacePtr(*_list);
      return;
    }
    for (int i = (*_list)->Size() - 1; i >= 0; --i)
      (*_list)->Remove(i);
    for (const KVRHandler<T>& item : _entry)
      (*_list)->Append(item.get());
  }

private:
  L** _list;
  bool _made = false;
  std::vector<KVRHandler<T>> _entry;
};

// Puts the items in front of the list, in their order, each with one add in front.
template <class L, class V> void AddInFront(L* ioList, const std::vector<V>& iItems) {
  for (auto item = iItems.rbegin(); item != iItems.rend(); ++item)
    ioList->Add(0, item->get());
}

// Puts the elements a walk finds in front of a list's entry content, in the order found. Into
// a list that came empty they are appended at once; in front of entry content they are
// gathered and added in front at the end, so that the entries are not moved once per element.
class FrontInserter {
public:
  explicit FrontInserter(KVRIUnknownList* ioList) : _list(ioList), _append(ioList->Size() == 0) {}
  void Put(IUnknown* iItem) {
    if (_append)
      _list->Append(iItem);
    else
      _gathered.emplace_back(iItem);
  }
  void Flush() {
    AddInFront(_list, _gathered);
    _gathered.clear();
  }

private:
  KVRIUnknownList* _list;
  bool _append;
  std::vector<IUnknown_var> _gathered;
};

// The identity of a component, as KVRComCmp compares them.
IUnknown* Identity(IUnknown* iObject) {
  IUnknown_var identity;
  if (iObject)
    iObject->QueryInterface(IUnknown::ClassIID, identity.Out());
  return identity.get();
}

// The TTRS that point at a TTRS, as its pointing-objects query gives them (the objects that
// answer KVRITTRS); null when there are none, which most TTRS of a large tree are.
// oHasAccess is false when the TTRS cannot tell its pointing objects.
std::unique_ptr<KVRListValKVRBaseUnknown_var> PointingTTRS(KVRITTRS* iTTRS, bool& oHasAccess) {
  KVRIPointingObjects_var access = iTTRS;
  oHasAccess = static_cast<bool>(access);
  std::unique_ptr<KVRListValKVRBaseUnknown_var> list;
  if (access)
    list.reset(access->ListPointingObjects(KVRITTRS::ClassIID));
  return list;
}

int SizeOf(const std::unique_ptr<KVRListValKVRBaseUnknown_var>& iList) {
  return iList ? iList->Size() : 0;
}

bool Represents(KVRITTRS* iPointing, KVRITTRS* iTTRS) {
  KVRITTRS_var represented;
  if (FAILED(iPointing->GetRepresentedTTRS(represented.OutTyped())) || !represented)
    return false;
  return KVRComCmp(represented.get(), iTTRS) != 0;
}

// The document of the current product (component 23 of the annotation-model services), as its
// annotation model; null when any step is missing.
KVRIQDMDocument_var CurrentDocument() {
  KVRIQDMServicesContainers_var manager;
  if (FAILED(KVRQDMInstantiateComponent(23, manager.Out())) || !manager)
    return KVRIQDMDocument_var();
  KVRBaseUnknown_var product;
  if (FAILED(manager->GetCurrentProduct(product.OutTyped(), 0)) || !product)
    return KVRIQDMDocument_var();
  KVRILinkableObject_var linkable = product;
  KVRDocument* document = linkable ? linkable->GetLinkDocument() : nullptr;
  return document ? KVRIQDMDocument_var(document) : KVRIQDMDocument_var();
}

constexpr IID kQDMResultSetIID = KVR_IID("{AE101DCE-A5FE-451D-A4DF-469BA2D384E7}");
constexpr IID kTPSLightSetIID = KVR_IID("{66664499-6EA0-41CF-9582-10E11DE95351}");

// Whether a set is a light or result set, the sets whose TTRS the tag searches read.
bool IsLightSet(KVRBaseUnknown* iSet) {
  if (!iSet)
    return false;
  for (const IID& iid : {kQDMResultSetIID, kTPSLightSetIID}) {
    void* answer = nullptr;
    if (SUCCEEDED(iSet->QueryInterface(iid, &answer)) && answer) {
      // Only tested: the reference goes back through the set, which shares its count.
      iSet->Release();
      return true;
    }
  }
  return false;
}

} // namespace

// A set of objects by address on one open-addressed table (linear probing, at most three
// quarters full): the walks over a large tree keep their duplicate and path tests in one block of
// memory instead of one allocated node per TTRS.
class KVRTPSTTRSServices::TTRSSet {
public:
  bool count(KVRBaseUnknown* iObject) const {
    if (!iObject || _slots.empty())
      return false;
    for (std::size_t i = Home(iObject);; i = Next(i)) {
      if (_slots[i] == iObject)
        return true;
      if (!_slots[i])
        return false;
    }
  }
  // True when the object was not in the set yet.
  bool insert(KVRBaseUnknown* iObject) {
    if (!iObject)
      return false;
    if ((_size + 1) * 4 > _slots.size() * 3)
      Grow();
    std::size_t i = Home(iObject);
    for (; _slots[i]; i = Next(i))
      if (_slots[i] == iObject)
        return false;
    _slots[i] = iObject;
    ++_size;
    return true;
  }
  // Takes the object out, moving back the entries that probed past its slot.
  void erase(KVRBaseUnknown* iObject) {
    if (!iObject || _slots.empty())
      return;
    std::size_t hole = Home(iObject);
    for (; _slots[hole] != iObject; hole = Next(hole))
      if (!_slots[hole])
        return;
    _slots[hole] = nullptr;
    --_size;
    for (std::size_t i = Next(hole); _slots[i]; i = Next(i)) {
      const std::size_t home = Home(_slots[i]);
      // The entry stays when its home lies cyclically in (hole, i].
      if (hole < i ? (home > hole && home <= i) : (home > hole || home <= i))
        continue;
      _slots[hole] = _slots[i];
      _slots[i] = nullptr;
      hole = i;
    }
  }

  void clear() {
    std::fill(_slots.begin(), _slots.end(), nullptr);
    _size = 0;
  }

private:
  std::size_t Home(KVRBaseUnknown* iObject) const {
    // Fibonacci hashing of the address: its low bits are alignment, its high bits spread.
    const auto bits = reinterpret_cast<std::uintptr_t>(iObject) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(bits >> _shift);
  }
  std::size_t Next(std::size_t iSlot) const { return (iSlot + 1) & (_slots.size() - 1); }
  void Grow() {
    std::vector<KVRBaseUnknown*> previous(_slots.empty() ? 16 : _slots.size() * 2, nullptr);
    previous.swap(_slots);
    _shift = 64;
    for (std::size_t size = _slots.size(); size > 1; size /= 2)
      --_shift;
    _size = 0;
    for (KVRBaseUnknown* object : previous)
      if (object)
        insert(object);
  }

  std::vector<KVRBaseUnknown*> _slots;
  std::size_t _size = 0;
  unsigned _shift = 64;
};

// Made by the outermost RetrieveParentTTRS call: the TTRS of the list for the duplicate test,
// and per depth of the walk the components of the node there and the TTRS among them, emptied
// and refilled from node to node.
struct KVRTPSTTRSServices::ParentWalk {
  struct Level {
    KVRListValKVRBaseUnknown_var components;
    std::vector<KVRITTRS_var> ttrs;
  };
  TTRSSet inList;
  std::deque<Level> levels;
  std::size_t depth = 0;
};

KVRTPSTTRSServices::KVRTPSTTRSServices() = default;
KVRTPSTTRSServices::KVRTPSTTRSServices(const KVRTPSTTRSServices&) : KVRBaseUnknown() {}
KVRTPSTTRSServices::~KVRTPSTTRSServices() = default;

HRESULT KVRTPSTTRSServices::AddTTRSInList(KVRITTRS* iTTRS, KVRITTRSList** ioList) {
  if (!iTTRS || !ioList)
    return E_FAIL;
  if (!*ioList) {
    if (FAILED(KVRCreateKVRITTRSList(ioList)))
      return E_FAIL;
  } else if (_parentWalk) {
    if (_parentWalk->inList.count(ImplOf(iTTRS)))
      return E_FAIL;
  } else {
    for (int i = (*ioList)->Size() - 1; i >= 0; --i) {
      KVRITTRS_var item = (*ioList)->At(i);
      if (item && ImplOf(item.get()) == ImplOf(iTTRS))
        return E_FAIL;
    }
  }
  if (FAILED((*ioList)->Add(0, iTTRS)))
    return E_FAIL;
  if (_parentWalk)
    _parentWalk->inList.insert(ImplOf(iTTRS));
  return S_OK;
}

HRESULT KVRTPSTTRSServices::RetrieveParentTTRS(KVRITTRS* iTTRS, KVRITTRSList** ioList,
                                               unsigned char iWithItself) {
  if (!iTTRS || !ioList)
    return E_FAIL;
  // The outermost call of a walk keeps the TTRS of the list in a set for the duplicate test.
  std::unique_ptr<ParentWalk> walk;
  if (!_parentWalk) {
    walk = std::make_unique<ParentWalk>();
    if (*ioList)
      for (int i = 0; i < (*ioList)->Size(); ++i)
        if (KVRITTRS_var item = (*ioList)->At(i); item)
          walk->inList.insert(ImplOf(item.get()));
    _parentWalk = walk.get();
  }
  struct EndWalk {
    KVRTPSTTRSServices* self;
    bool owner;
    ~EndWalk() {
      if (owner)
        self->_parentWalk = nullptr;
    }
  } end{this, walk != nullptr};

  if (iTTRS->GetCompositionKind() != 1)
    return iWithItself == 1 ? AddTTRSInList(iTTRS, ioList) : E_FAIL;
  const int before = *ioList ? (*ioList)->Size() : 0;
  if (iWithItself == 1 && FAILED(AddTTRSInList(iTTRS, ioList)))
    return E_FAIL;
  // The components of this node in the walk's list of its depth (the deque keeps the lists of
  // the nodes above in place while deeper ones are added).
  ParentWalk& state = *_parentWalk;
  if (state.depth == state.levels.size())
    state.levels.emplace_back();
  ParentWalk::Level& level = state.levels[state.depth];
  level.components.RemoveAll();
  level.ttrs.clear();
  iTTRS->GetComponents(level.components);
  // All components are asked for KVRITTRS before the first is walked: on a large tree the
  // objects are far apart in memory, and their loads then overlap instead of each waiting for
  // the walk below the one before.
  for (int i = 1; i <= level.components.Size(); ++i)
    if (KVRITTRS_var component = level.components[i]; component)
      level.ttrs.push_back(std::move(component));
  struct Deeper {
    std::size_t& depth;
    explicit Deeper(std::size_t& ioDepth) : depth(++ioDepth) {}
    ~Deeper() { --depth; }
  } deeper(state.depth);
  for (const KVRITTRS_var& component : level.ttrs)
    RetrieveParentTTRS(component.get(), ioList, 1);
  return *ioList && (*ioList)->Size() > before ? S_OK : E_FAIL;
}

HRESULT KVRTPSTTRSServices::GetReferencedSurfaces(KVRITTRS* iTTRS, bool iTopology,
                                                  KVRIUnknownList* ioList,
                                                  KVRIUnknownList* ioSecondList,
                                                  KVRListValKVRBaseUnknown_var& ioComponents) {
  if (!iTTRS || !ioList)
    return E_FAIL;
  KVRListValKVRBaseUnknown_var& components = ioComponents;
  components.RemoveAll();
  iTTRS->GetComponents(components);
  const int before = ioList->Size();
  if (!iTopology) {
    for (int j = 1; j <= components.Size(); ++j) {
      KVRIRGE_var rge = components[j];
      KVRBaseUnknown_var support;
      if (rge && SUCCEEDED(rge->GetSupport(support)) && support)
        ioList->Add(std::min(j - 1, ioList->Size()), support.get());
    }
    return ioList->Size() > before ? S_OK : E_FAIL;
  }
  if (!ioSecondList)
    return E_FAIL;
  const int secondBefore = ioSecondList->Size();
  for (int j = 1; j <= components.Size(); ++j) {
    KVRIRGETopology_var topology = components[j];
    if (!topology)
      continue;
    KVRListValKVRBaseUnknown_var* first = nullptr;
    KVRListValKVRBaseUnknown_var* second = nullptr;
    topology->GetTopology(&first, &second);
    std::unique_ptr<KVRListValKVRBaseUnknown_var> ownFirst(first), ownSecond(second);
    if (!first || !second || first->Size() != second->Size())
      continue;
    for (int i = 1; i <= first->Size(); ++i) {
      ioList->Append((*first)[i].get());
      ioSecondList->Append((*second)[i].get());
    }
  }
  const int grown = ioList->Size() - before;
  return grown > 0 && grown == ioSecondList->Size() - secondBefore ? S_OK : E_FAIL;
}

HRESULT KVRTPSTTRSServices::GetComponentsList(KVRITTRS* iTTRS, KVRTPSScanComponentsMode iMode,
                                              KVRIUnknownList** ioList,
                                              KVRIUnknownList** ioSecondList) {
  if (!iTTRS || !ioList)
    return E_FAIL;
  ListGuard<KVRIUnknownList> first(ioList, ListGuard<KVRIUnknownList>::KeepEntry);
  ListGuard<KVRIUnknownList> second(ioSecondList, ListGuard<KVRIUnknownList>::KeepEntry);
  if (!first.MakeIfNull(NewUnknownList))
    return E_FAIL;
  if (ioSecondList && !second.MakeIfNull(NewUnknownList)) {
    first.Restore();
    return E_FAIL;
  }
  KVRIUnknownList* secondList = ioSecondList ? *ioSecondList : nullptr;
  const bool topology = iMode == KVRTPSScanTopology;

  // The components of one TTRS at a time, emptied and refilled for each.
  KVRListValKVRBaseUnknown_var components;
  TreeList tree;
  HRESULT hr = RetrieveParentTTRS(iTTRS, tree.Out(), iMode == KVRTPSScanRGE ? 1 : 0);
  if (FAILED(hr)) {
    if (iMode == KVRTPSScanSupports || topology)
      hr = GetReferencedSurfaces(iTTRS, topology, *ioList, secondList, components);
  } else if (iMode >= KVRTPSScanElementaryTTRS && iMode <= KVRTPSScanTopology) {
    // The TTRS and RGE modes put their finds in front of the list's entry content, in the
    // tree's order.
    FrontInserter front(*ioList);
    KVRITTRS_var ttrs;
    while (SUCCEEDED(hr) && tree.Next(ttrs)) {
      if (!ttrs)
        continue;
      if (iMode == KVRTPSScanAllTTRS) {
        front.Put(ttrs.get());
        continue;
      }
      if (ttrs->GetCompositionKind() != 0)
        continue;
      if (iMode == KVRTPSScanElementaryTTRS) {
        front.Put(ttrs.get());
      } else if (iMode == KVRTPSScanRGE) {
        components.RemoveAll();
        ttrs->GetComponents(components);
        for (int j = 1; j <= components.Size(); ++j)
          if (components[j])
            front.Put(components[j].get());
      } else if (FAILED(GetReferencedSurfaces(ttrs.get(), topology, *ioList, secondList,
                                              components))) {
        hr = E_FAIL;
      }
    }
    front.Flush();
  }
  if (FAILED(hr)) {
    first.Restore();
    second.Restore();
  }
  return hr;
}

HRESULT KVRTPSTTRSServices::GetDirectIndirectRepTTRS(KVRITTRS* iTTRS, bool iDirect, bool iIndirect,
                                                     const TTRSSet& iVisited, KVRITTRSList** ioList,
                                                     TTRSSet& ioOnPath) {
  if (!iTTRS || !ioList)
    return E_FAIL;
  ListGuard<KVRITTRSList> guard(ioList, ListGuard<KVRITTRSList>::MadeOnly);
  if (!guard.MakeIfNull(KVRCreateKVRITTRSList))
    return E_FAIL;
  KVRBaseUnknown* self = ImplOf(iTTRS);
  // A TTRS already on the walk path closes a cycle of stored links: that branch stops.
  if (iVisited.count(self) || ioOnPath.count(self))
    return S_OK;
  ioOnPath.insert(self);
  bool hasAccess = false;
  std::unique_ptr<KVRListValKVRBaseUnknown_var> pointing = PointingTTRS(iTTRS, hasAccess);
  HRESULT hr = S_OK;
  for (int i = 1; i <= SizeOf(pointing) && SUCCEEDED(hr); ++i) {
    KVRITTRS_var rep = (*pointing)[i];
    if (!rep) {
      hr = E_FAIL;
      break;
    }
    if (!Represents(rep.get(), iTTRS))
      continue;
    if (iDirect)
      (*ioList)->Append(rep.get());
    if (iIndirect)
      hr = GetDirectIndirectRepTTRS(rep.get(), iIndirect, iIndirect, iVisited, ioList, ioOnPath);
  }
  ioOnPath.erase(self);
  if (FAILED(hr) && !guard.Given())
    guard.Restore();
  return FAILED(hr) ? E_FAIL : S_OK;
}

HRESULT KVRTPSTTRSServices::GetDirectIndirectCompRepTTRS(KVRITTRS* iTTRS, bool iDirect,
                                                         bool iIndirect, TTRSSet& ioVisited,
                                                         KVRITTRSList** ioList,
                                                         unsigned char iNoComposedSearch,
                                                         TTRSSet& ioOnPath) {
  if (!iTTRS || !ioList)
    return E_FAIL;
  ListGuard<KVRITTRSList> guard(ioList, ListGuard<KVRITTRSList>::MadeOnly);
  if (!guard.MakeIfNull(KVRCreateKVRITTRSList))
    return E_FAIL;
  if (iTTRS->GetCompositionKind() != 1)
    return S_OK;
  KVRBaseUnknown* self = ImplOf(iTTRS);
  if (ioOnPath.count(self))
    return S_OK;
  ioVisited.insert(self);
  ioOnPath.insert(self);
  HRESULT hr = S_OK;
  TreeList tree;
  if (FAILED(RetrieveParentTTRS(iTTRS, tree.Out(), 0)))
    hr = E_FAIL;
  TTRSSet repPath;
  KVRITTRS_var c;
  while (SUCCEEDED(hr) && tree.Next(c)) {
    if (!c)
      continue;
    if (!ioVisited.count(ImplOf(c.get())))
      hr = GetDirectIndirectRepTTRS(c.get(), iDirect, iIndirect, ioVisited, ioList, repPath);
    if (FAILED(hr) || iNoComposedSearch)
      continue;
    KVRITTRSList_var composed;
    hr = GetTTRSComposedOfTTRS(c.get(), composed.OutTyped());
    for (int k = 0; SUCCEEDED(hr) && composed && k < composed->Size(); ++k) {
      KVRITTRS_var r = composed->At(k);
      if (!r)
        continue;
      if (!ioVisited.count(ImplOf(r.get())))
        hr = GetDirectIndirectRepTTRS(r.get(), iDirect, iIndirect, ioVisited, ioList, repPath);
      unsigned char included = 1;
      if (SUCCEEDED(hr))
        hr = IncludedTTRS(r.get(), iTTRS, included);
      if (SUCCEEDED(hr) && included)
        hr = GetDirectIndirectCompRepTTRS(r.get(), iDirect, iIndirect, ioVisited, ioList, 0,
                                          ioOnPath);
    }
  }
  ioOnPath.erase(self);
  if (FAILED(hr)) {
    if (!guard.Given())
      guard.Restore();
    return E_FAIL;
  }
  return S_OK;
}

HRESULT KVRTPSTTRSServices::GetRepresentingTTRS(KVRITTRS* iTTRS, int iFlags, KVRITTRSList** ioList,
                                                unsigned char iNoComposedSearch) {
  if (!iTTRS || !ioList)
    return E_FAIL;
  if (!*ioList && FAILED(KVRCreateKVRITTRSList(ioList)))
    return E_FAIL;
  TTRSSet visited;
  TTRSSet onPath;
  // The representing TTRS found directly, merged into the caller's list at the end.
  KVRITTRSList_var rHolder;
  if (FAILED(KVRCreateKVRITTRSList(rHolder.OutTyped())) || !rHolder)
    return E_FAIL;
  KVRITTRSList* r = rHolder.get();

  bool hasAccess = false;
  std::unique_ptr<KVRListValKVRBaseUnknown_var> pointing = PointingTTRS(iTTRS, hasAccess);
  if (!hasAccess)
    return S_OK;
  for (int i = 1; i <= SizeOf(pointing); ++i) {
    KVRITTRS_var rep = (*pointing)[i];
    if (!rep)
      return S_OK;
    if (!Represents(rep.get(), iTTRS))
      continue;
    if (iFlags & 1)
      r->Append(rep.get());
    if (iFlags & 2) {
      onPath.insert(ImplOf(iTTRS));
      GetDirectIndirectRepTTRS(rep.get(), true, true, visited, &r, onPath);
      onPath.clear();
    }
  }
  visited.insert(ImplOf(iTTRS));
  KVRITTRSList_var components;
  HRESULT hr = GetDirectIndirectCompRepTTRS(iTTRS, (iFlags & 4) != 0, (iFlags & 8) != 0, visited,
                                            components.OutTyped(), iNoComposedSearch, onPath);

  TTRSSet held;
  for (int i = 0; i < (*ioList)->Size(); ++i)
    if (KVRITTRS_var item = (*ioList)->At(i); item)
      held.insert(ImplOf(item.get()));
  auto merge = [&](KVRITTRSList* iSource) {
    for (int i = 0; iSource && i < iSource->Size(); ++i) {
      KVRITTRS_var item = iSource->At(i);
      if (item && held.insert(ImplOf(item.get())))
        (*ioList)->Append(item.get());
    }
  };
  if (SUCCEEDED(hr))
    merge(components);
  merge(r);
  return S_OK;
}

HRESULT KVRTPSTTRSServices::IncludedTTRS(KVRITTRS* iFirst, KVRITTRS* iSecond,
                                         unsigned char& oIncluded) {
  if (!iFirst || !iSecond)
    return E_FAIL;
  KVRListValKVRBaseUnknown_var firstComponents, secondComponents;
  iFirst->GetComponents(firstComponents);
  iSecond->GetComponents(secondComponents);
  TTRSSet second;
  for (int i = 1; i <= secondComponents.Size(); ++i)
    if (KVRITTRS_var ttrs = secondComponents[i]; ttrs)
      second.insert(ImplOf(ttrs.get()));
  for (int i = 1; i <= firstComponents.Size(); ++i)
    if (KVRITTRS_var ttrs = firstComponents[i]; ttrs && !second.count(ImplOf(ttrs.get())))
      oIncluded = 0;
  return S_OK;
}

HRESULT KVRTPSTTRSServices::MergeKVRITTRSLists(KVRITTRSList* iSource, KVRITTRSList** ioTarget) {
  if (!iSource || !ioTarget)
    return E_FAIL;
  if (!*ioTarget && FAILED(KVRCreateKVRITTRSList(ioTarget)))
    return E_FAIL;
  // The target's components in a set beside it: one pass over each list.
  std::unordered_set<IUnknown*> held;
  for (int i = 0; i < (*ioTarget)->Size(); ++i)
    if (KVRITTRS_var item = (*ioTarget)->At(i); item)
      held.insert(Identity(item.get()));
  for (int i = 0; i < iSource->Size(); ++i) {
    KVRITTRS_var item = iSource->At(i);
    if (item && held.insert(Identity(item.get())).second)
      (*ioTarget)->Append(item.get());
  }
  return S_OK;
}

HRESULT KVRTPSTTRSServices::Search(KVRITTRSList* iList, KVRITTRS* iTTRS, unsigned char& oFound) {
  if (!iList || !iTTRS)
    return E_FAIL;
  oFound = 0;
  for (int i = 0; i < iList->Size() && !oFound; ++i) {
    KVRITTRS_var item;
    if (FAILED(iList->Item(i, item.OutTyped())))
      return E_FAIL;
    oFound = KVRComCmp(item.get(), iTTRS) ? 1 : 0;
  }
  return S_OK;
}

// The stubs of the base keep their answers (E_FAIL, or 0 with nothing done); the K2 delegate
// answers for K2 models.
HRESULT KVRTPSTTRSServices::RemoveTTRSIfPossible(KVRITTRS*) {
  return E_FAIL;
}
HRESULT KVRTPSTTRSServices::ChangeTTRSProperties(KVRITTRS*, KVRTTRSCanonicityRespecType,
                                                 KVRMmrTTRSClass, unsigned char) {
  return E_FAIL;
}
HRESULT KVRTPSTTRSServices::ChangeTTRSBlocMath(KVRITTRS*, KVRMathPoint, KVRMathDirection, double) {
  return E_FAIL;
}
// A curve is made by the component the caller names, from the pick paths of the supports of
// the TTRS's RGE; a TTRS whose supports give no path makes no call.
HRESULT KVRTPSTTRSServices::CreateCurve(KVRITTRS* iTTRS, const char* iComponentClass,
                                        int* ioCount, KVRMathPoint** oPoints,
                                        KVRMathVector** oFirst, KVRMathVector** oSecond,
                                        int** oInts, double* oValue, unsigned char* oFlag,
                                        unsigned char iOption) {
  KVRIUnknownList_var supports;
  if (FAILED(GetComponentsList(iTTRS, KVRTPSScanSupports, supports.OutTyped(), nullptr)) ||
      !supports)
    return E_FAIL;
  KVRPathElement* context = nullptr;
  if (KVRFrmEditor* editor = KVRFrmEditor::GetCurrentEditor())
    context = &editor->GetUIActiveObject();
  KVRSO paths;
  for (int i = 0; i < supports->Size(); ++i) {
    KVRIBuildPath_var builder(supports->At(i).get());
    KVRPathElement_var path;
    if (builder && SUCCEEDED(builder->ExtractPathElement(context, path.OutTyped())) && path)
      paths.AddElements(path.get());
  }
  if (paths.GetSize() == 0)
    return E_FAIL;
  KVRITPSCurveCreation_var component;
  HRESULT hr = KVRInstantiateComponent(iComponentClass, KVRITPSCurveCreation::ClassIID,
                                       reinterpret_cast<void**>(component.OutTyped()));
  if (FAILED(hr) || !component)
    return FAILED(hr) ? hr : E_FAIL;
  return component->CreateCurve(&paths, ioCount, oPoints, oFirst, oSecond, oInts, oValue, oFlag,
                                iOption);
}

namespace {

// The constructed geometry of the context's manager whose first input is the TTRS: the first
// child of the manager's holder that lists it first.
HRESULT ConstructedGeomOfManager(KVRITTRS* iTTRS, KVRISpecObject** oGeometry) {
  KVRISpecObject_var feature = KVRQueryVar<KVRISpecObject>(iTTRS);
  KVRBaseUnknown_var container;
  if (!feature || FAILED(feature->GetFeatContainer(container.OutTyped())) || !container)
    return E_FAIL;
  KVRIContainer_var members(container.get());
  KVRIUnknownList_var managers;
  if (!members || FAILED(members->ListMembersHere("KVRITPSCGManager", managers.OutTyped())) ||
      !managers || managers->Size() == 0)
    return E_FAIL;
  KVRITPSCGManager_var manager(managers->At(0).get());
  KVRBaseUnknown_var holder;
  if (!manager || FAILED(manager->GetHolder(holder.OutTyped())) || !holder)
    return E_FAIL;
  KVRIDescendants_var children(holder.get());
  for (int i = 1, n = children ? children->GetNumberOfChildren() : 0; i <= n; ++i) {
    KVRBaseUnknown_var child = children->GetChildAtPosition(i);
    KVRIQDMGeometry_var geometry(child.get());
    KVRIUnknownList_var inputs;
    if (!geometry || FAILED(geometry->GetInputs(inputs.OutTyped())) || !inputs ||
        inputs->Size() == 0 || !KVRComCmp(inputs->At(0).get(), iTTRS))
      continue;
    return SUCCEEDED(child->QueryInterface(KVRISpecObject::ClassIID,
                                           reinterpret_cast<void**>(oGeometry))) &&
                   *oGeometry
               ? S_OK
               : E_FAIL;
  }
  return E_FAIL;
}

// The older form: the constructed geometry that supports the TTRS's first RGE.
HRESULT ConstructedGeomOfSupport(KVRITTRS* iTTRS, KVRISpecObject** oGeometry) {
  KVRListValKVRBaseUnknown_var components;
  if (FAILED(iTTRS->GetComponents(components)) || components.Size() == 0)
    return E_FAIL;
  KVRIRGE_var rge(components[1].get());
  KVRBaseUnknown_var support;
  if (!rge || FAILED(rge->GetSupport(support)) || !support)
    return E_FAIL;
  KVRIQDMGeometry_var geometry(support.get());
  if (!geometry)
    return E_FAIL;
  return SUCCEEDED(support->QueryInterface(KVRISpecObject::ClassIID,
                                           reinterpret_cast<void**>(oGeometry))) &&
                 *oGeometry
             ? S_OK
             : E_FAIL;
}

} // namespace

// The constructed geometry built on a TTRS: searched among the constructed geometry of the
// context's manager when the manager is in use, else taken from the TTRS's own support.
HRESULT KVRTPSTTRSServices::GetConstructedGeomFromTTRS(KVRITTRS* iTTRS,
                                                       KVRISpecObject** oGeometry) {
  if (!iTTRS || !oGeometry)
    return E_FAIL;
  *oGeometry = nullptr;
  KVRIQDMConstructedGeomServices_var cgServices;
  if (FAILED(KVRQDMInstantiateComponent(40, cgServices.Out())) || !cgServices)
    return E_FAIL;
  KVRIQDMServicesContainers_var containers;
  KVRBaseUnknown_var product;
  const bool managerMode =
      SUCCEEDED(KVRQDMInstantiateComponent(23, containers.Out())) && containers &&
      SUCCEEDED(containers->GetProductOfObject(ImplOf(iTTRS), product.OutTyped())) && product &&
      cgServices->CheckConstructedGeomManager(product.get()) == 1;
  return managerMode ? ConstructedGeomOfManager(iTTRS, oGeometry)
                     : ConstructedGeomOfSupport(iTTRS, oGeometry);
}
// The product of a TTRS is the product of its annotation set: with the switch on, the first
// regular set of the TTRS's document; otherwise the set the cluster services find for it.
HRESULT KVRTPSTTRSServices::GetRefProduct(KVRITTRS* iTTRS, KVRIProduct** oProduct) {
  if (!iTTRS)
    return E_FAIL;
  KVRIQDMSet_var set;
  if (KVRTPSCheckProject("No_QDM_TP_Q3J_Capability", 500)) {
    KVRILinkableObject_var linkable = KVRQueryVar<KVRILinkableObject>(iTTRS);
    if (!linkable)
      return E_FAIL;
    KVRIQDMDocument_var document = linkable->GetLinkDocument();
    KVRITPSList_var sets;
    if (!document || FAILED(document->GetSetList(sets.OutTyped(), 0, 0, 0, 0)) || !sets ||
        sets->Size() == 0)
      return E_FAIL;
    set = sets->At(0);
  } else {
    KVRIQDMClusterServices_var cluster;
    if (FAILED(KVRQDMInstantiateComponent(46, cluster.Out())) || !cluster ||
        FAILED(cluster->GetTPSSetFromElement(iTTRS, set.OutTyped())))
      return E_FAIL;
  }
  if (!set)
    return E_FAIL;
  return set->GetProduct(oProduct);
}
// The ids of the reps of a picked path, from the products above the part down to the leaf: the
// part's root is attached to a viewpoint of the call's own for the time of the call. A path
// whose rep path cannot be made, or has an element without a rep, gives no ids.
HRESULT KVRTPSTTRSServices::GetZKBIdPath(KVRPathElement* iPath, KVRRawCollint& oIds) {
  if (!iPath)
    return E_FAIL;
  KVRTPSDumpPath(iPath);
  KVRVisManager* manager = KVRVisManager::GetVisManager();
  if (!manager)
    return E_FAIL;
  KVRBaseUnknown* root = nullptr;
  iPath->InitToTopElement();
  for (KVRBaseUnknown* element = iPath->NextChildElement(); element && !root;
       element = iPath->NextChildElement())
    if (!KVRQueryVar<KVRIProduct>(element))
      root = element;
  if (!root)
    return E_FAIL;
  KVR3DViewpoint viewpoint;
  KVRPathElement_var rootPath;
  rootPath.Attach(new KVRPathElement);
  rootPath->AddChildElement(root);
  manager->AttachTo(rootPath.get(), &viewpoint, {KVRI3DGeoVisu::ClassIID});
  KVRRepPath repPath;
  HRESULT hr = manager->GenerateRepPathFromPathElement(iPath, &viewpoint, repPath, 0, 1, 0);
  manager->DetachFrom(&viewpoint);
  KVRRawCollint ids;
  for (int i = 0; SUCCEEDED(hr) && i < repPath.Size(); ++i) {
    if (!repPath[i])
      return E_FAIL;
    ids.Append(repPath[i]->GetZKBId());
  }
  if (FAILED(hr))
    return E_FAIL;
  for (int i = 1; i <= ids.Size(); ++i)
    oIds.Append(ids[i]);
  return S_OK;
}
HRESULT KVRTPSTTRSServices::GetZKBIdPath(KVRIRGE* iRGE, KVRPathElement* iContext,
                                         KVRRawCollPV* oPaths) {
  if (!iRGE || !oPaths)
    return E_FAIL;
  KVRIRGEGenerateZKBIds_var ids = KVRQueryVar<KVRIRGEGenerateZKBIds>(iRGE);
  if (!ids)
    return E_FAIL;
  return ids->GetZKBIdPaths(oPaths, iContext, nullptr);
}
HRESULT KVRTPSTTRSServices::GetPointingTTRS(KVRIRGE*, KVRITTRSList**) {
  return E_FAIL;
}
// A leaf that the associativity services do not tie to its last feature is featurized on the
// feature it was selected in.
HRESULT KVRTPSTTRSServices::AdaptFeaturizeMode(KVRPathElement* iPath, unsigned int& ioMode) {
  if (!iPath)
    return E_INVALIDARG;
  ioMode = (ioMode | MfLastFeatureSupport) & ~static_cast<unsigned int>(MfSelectingFeatureSupport);
  iPath->InitToLeafObject();
  KVRBaseUnknown* leaf = iPath->NextFatherElement();
  if (!leaf)
    return S_OK;
  KVRIRGEAssociativityServices_var associativity;
  if (FAILED(CreateKVRIRGEAssociativityServices(associativity.OutTyped())) || !associativity)
    return S_OK;
  int leafClass = 2;
  if (associativity->ClassifyLeaf(KVRBaseUnknown_var(leaf), leafClass) == 0)
    ioMode = (ioMode & ~static_cast<unsigned int>(MfLastFeatureSupport)) |
             MfSelectingFeatureSupport;
  return S_OK;
}
// An element selected in an assembly is replaced in its path by a connector of the product,
// so that what is made on it points into the product rather than into another document. The
// very path comes back, with one more reference, changed or not.
namespace {

// The product of a connector (its product query); null when it gives none.
KVRBaseUnknown* ProductOfConnector(KVRBaseUnknown* iConnector, KVRBaseUnknown_var& oHeld) {
  KVRIConnector_var connector(iConnector);
  if (!connector || FAILED(connector->GiveProduct(oHeld.OutTyped())) || !oHeld)
    return nullptr;
  return oHeld->GetImpl();
}

// The drafting connector that stands for a featurizable leaf in the path's product: one that
// points at it, has RGE on it and belongs to that product (any, for a path without a product),
// else a new one from the factory of the set of ioProduct.
KVRBaseUnknown_var DrawingConnectorOf(KVRPathElement* iPath, KVRBaseUnknown* iLeaf,
                                      KVRIProduct* ioProduct) {
  KVRBaseUnknown_var productFound;
  productFound.Attach(iPath->FindElement(KVRIProduct::ClassIID));
  KVRBaseUnknown* pathProduct = productFound ? productFound->GetImpl() : nullptr;
  if (KVRILinkableObject_var linkable(iLeaf); linkable) {
    std::unique_ptr<KVRListValKVRBaseUnknown_var> pointing(
        KVROmbLinkApplicativeServices::FindPointingObjectsInSession(linkable.get()));
    for (int i = 1; pointing && i <= pointing->Size(); ++i) {
      const KVRBaseUnknown_var& candidate = (*pointing)[i];
      if (!KVRIDrwConnector_var(candidate))
        continue;
      std::unique_ptr<KVRListValKVRBaseUnknown_var> rges =
          KVRTPSPointingObjects(candidate.get(), KVRIRGE::ClassIID);
      if (!rges || rges->Size() == 0)
        continue;
      KVRBaseUnknown_var held;
      if (!pathProduct || ProductOfConnector(candidate.get(), held) == pathProduct)
        return candidate;
    }
  }
  KVRIQDMServicesContainers_var manager;
  KVRQDMInstantiateComponent(kAnnotationModelManager, manager.Out());
  KVRBaseUnknown_var set;
  if (!manager || !ioProduct ||
      FAILED(manager->GetSetOfProduct(ioProduct, 0, set.OutTyped(), nullptr)) || !set)
    return KVRBaseUnknown_var();
  KVRIQDMSet_var qdmSet = set;
  KVRBaseUnknown_var owner;
  if (!qdmSet || FAILED(qdmSet->GetConnectorFactoryOwner(owner.OutTyped())) || !owner)
    return KVRBaseUnknown_var();
  KVRBaseUnknown_var linkableElement;
  linkableElement.Attach(iPath->FindElement(KVRILinkableObject::ClassIID));
  KVRIProduct_var productElement(productFound.get());
  KVRIDrwConnectorFactory_var factory(owner);
  KVRBaseUnknown_var root;
  if (!linkableElement || !productElement || !factory ||
      FAILED(manager->GetCurrentProduct(root.OutTyped(), 0)))
    return KVRBaseUnknown_var();
  KVRIProduct_var rootProduct(root);
  KVRBaseUnknown_var productFeature;
  productElement->GetProductFeature(rootProduct.get(), productFeature.OutTyped());
  KVRIDrwConnector_var made;
  factory->CreateDrwConnector(productFeature.get(), iLeaf, nullptr, nullptr, 0, made.OutTyped(), 0,
                              0, 0, nullptr, nullptr);
  return made ? MakeBaseUnknownVar(made.get()) : KVRBaseUnknown_var();
}

} // namespace

KVRPathElement* KVRTPSTTRSServices::FeaturizeSelectionInProductWithAConnector(
    KVRPathElement* iPath, KVRIProduct*& ioProduct) {
  if (!iPath)
    return nullptr;
  iPath->AddRef();
  iPath->InitToLeafElement();
  KVRBaseUnknown_var leaf(iPath->NextFatherElement());
  if (!leaf)
    return iPath;
  // A featurizable element is connected by a drafting connector.
  IUnknown_var featurizable;
  if (SUCCEEDED(leaf->QueryInterface(kFeaturizableElementIID, featurizable.Out())) &&
      featurizable) {
    if (KVRBaseUnknown_var connector = DrawingConnectorOf(iPath, leaf.get(), ioProduct);
        connector) {
      iPath->RemoveElement(leaf.get());
      iPath->AddChildElement(connector.get());
    }
    return iPath;
  }
  KVRBaseUnknown_var linkable;
  linkable.Attach(iPath->FindElement(KVRILinkableObject::ClassIID));
  if (!linkable)
    return iPath;
  KVRBaseUnknown_var productFound;
  productFound.Attach(iPath->FindElement(KVRIProduct::ClassIID));
  KVRIProduct_var productElement(productFound.get());
  // A B-rep access may be connected through the feature that owns its cell when the access
  // itself cannot be.
  KVRBaseUnknown_var second;
  int brepFlag = 0;
  if (KVRIBRepAccess_var access(linkable.get()); access) {
    KVRIRGEAssociativityServices_var associativity;
    KVRBaseUnknown_var feature;
    if (SUCCEEDED(CreateKVRIRGEAssociativityServices(associativity.OutTyped())) &&
        associativity &&
        SUCCEEDED(associativity->GetFeatureOfBRep(linkable.get(), feature.OutTyped())) &&
        feature)
      second = KVRILinkableObject_var(feature.get());
    brepFlag = 1;
  }
  if (!productElement)
    return iPath;
  KVRIConnector_var connector;
  int status = 0;
  HRESULT hr = GetProductConnector(linkable.get(), productElement.get(), ioProduct, brepFlag,
                                   connector.OutTyped(), &status, 0);
  if (FAILED(hr) && status == 0 && !connector && second)
    GetProductConnector(second.get(), productElement.get(), ioProduct, 0, connector.OutTyped(),
                        &status, 0);
  if (!connector)
    return iPath;
  if (KVRISpecObject_var feature(connector.get()); feature) {
    try {
      feature->Update();
    } catch (const KVRError& error) {
      KVRError::GetReturn(error);
      KVRError::KVRCleanLastError();
    }
  }
  iPath->RemoveElement(leaf.get());
  iPath->AddChildElement(connector.get());
  return iPath;
}
HRESULT KVRTPSTTRSServices::GetTPSLinkedToTTRS(KVRITTRS*, KVRITPSList**) {
  return S_OK;
}
HRESULT KVRTPSTTRSServices::GetTPSGeomLinkedToTTRS(KVRITTRS*, KVRITPSList**) {
  return S_OK;
}
HRESULT KVRTPSTTRSServices::GetTTRSComposedOfTTRS(KVRITTRS*, KVRITTRSList**) {
  return S_OK;
}
HRESULT KVRTPSTTRSServices::GetAllTPSLinkedToRGE(KVRIRGE* iRGE, KVRITPSList** ioList) {
  if (!iRGE || !ioList)
    return E_INVALIDARG;
  KVRITTRSList_var pointing;
  GetPointingTTRS(iRGE, pointing.OutTyped());
  for (int i = 0; pointing && i < pointing->Size(); ++i) {
    KVRITTRS_var ttrs = pointing->At(i);
    if (!ttrs)
      continue;
    GetTPSLinkedToTTRS(ttrs.get(), ioList);
    GetTPSGeomLinkedToTTRS(ttrs.get(), ioList);
    KVRITTRSList_var composed;
    GetTTRSComposedOfTTRS(ttrs.get(), composed.OutTyped());
    for (int j = 0; composed && j < composed->Size(); ++j) {
      KVRITTRS_var c = composed->At(j);
      if (!c)
        continue;
      GetTPSLinkedToTTRS(c.get(), ioList);
      GetTPSGeomLinkedToTTRS(c.get(), ioList);
    }
  }
  return S_OK;
}

HRESULT KVRTPSTTRSServices::GetAllTPSViewLinkedToRGE(KVRIRGE* iRGE,
                                                     KVRListValKVRBaseUnknown_var& oViews) {
  if (!iRGE)
    return E_INVALIDARG;
  KVRITTRSList_var pointing;
  HRESULT hr = GetPointingTTRS(iRGE, pointing.OutTyped());
  for (int i = 0; pointing && i < pointing->Size(); ++i) {
    KVRITTRS_var ttrs = pointing->At(i);
    std::unique_ptr<KVRListValKVRBaseUnknown_var> views =
        ttrs ? KVRTPSPointingObjects(ttrs.get(), KVRITPSView::ClassIID) : nullptr;
    for (int j = 1; views && j <= views->Size(); ++j)
      oViews.Append((*views)[j]);
    // As the callers know it: the answer is that of the last TTRS examined.
    hr = views && views->Size() > 0 ? S_OK : E_FAIL;
  }
  return hr;
}

HRESULT KVRTPSTTRSServices::GetLightTPSWithTTRS(KVRITTRS* iTTRS, KVRITPSList** ioList) {
  if (!iTTRS || !ioList)
    return E_FAIL;
  if (!*ioList && (FAILED(KVRCreateKVRITPSList(ioList)) || !*ioList))
    return E_FAIL;
  KVRITPSList_var sets;
  if (KVRIQDMDocument_var document = CurrentDocument(); document)
    document->GetSetList(sets.OutTyped(), KVRQDMAllSets, 0, 0, 0);
  KVRBaseUnknown* target = iTTRS->GetImpl();
  for (int i = 0; sets && i < sets->Size(); ++i) {
    KVRIQDMSet_var set = sets->At(i);
    KVRITPSList_var annotations;
    if (!set || FAILED(set->GetAnnotations(annotations.OutTyped())))
      continue;
    for (int j = 0; annotations && j < annotations->Size(); ++j) {
      KVRITPS_var annotation = annotations->At(j);
      if (!annotation)
        continue;
      KVRITTRSList_var ttrsList;
      if (FAILED(annotation->GetTTRS(ttrsList.OutTyped())) || !ttrsList) {
        KVR_ASSERT_REPORT_AT(KVRAssertTagPointer, "", "KVRTPSTTRSServices", 2353);
        continue;
      }
      for (int k = 0; k < ttrsList->Size(); ++k)
        if (KVRITTRS_var item = ttrsList->At(k); item && item->GetImpl() == target)
          (*ioList)->Append(annotation.get());
    }
  }
  return S_OK;
}

HRESULT KVRTPSTTRSServices::ManageRGEBrokenStatus(KVRBaseUnknown* iRGE, unsigned char& ioStatus) {
  if (!iRGE)
    return E_INVALIDARG;
  int mode = 0;
  KVRITPSUIServices_var ui;
  if (SUCCEEDED(KVRTPSInstantiateComponent(kTPSUIServices, ui.Out())) && ui)
    ui->GetBrokenDisplayMode(mode);
  if (mode == 0 && ioStatus != 0)
    return S_OK;
  KVRIRGEBroken_var broken = iRGE;
  if (!broken)
    return E_FAIL;
  if (mode != 0) {
    unsigned char scratch = 0;
    broken->UpdateBrokenState(ioStatus, scratch);
  } else {
    broken->ResetBrokenState();
  }
  UpdateBrokenStatusofTPS(KVRIRGE_var(iRGE).get());
  return S_OK;
}

HRESULT KVRTPSTTRSServices::UpdateBrokenStatusofTPS(KVRIRGE* iRGE) {
  if (!iRGE)
    return E_INVALIDARG;
  KVRIRGEBroken_var broken = iRGE;
  if (!broken)
    return E_FAIL;
  unsigned char flag = 0;
  broken->GetBrokenState(flag);
  KVRITPSList_var annotations;
  GetAllTPSLinkedToRGE(iRGE, annotations.OutTyped());
  for (int i = 0; annotations && i < annotations->Size(); ++i) {
    KVRIQDMBrokenAnnotation_var annotation = annotations->At(i).get();
    if (!annotation)
      continue;
    annotation->ComputeBrokenStatus(&flag);
    annotation->UpdateVisuOfBrokenStatus();
  }
  return S_OK;
}

HRESULT KVRTPSTTRSServices::ManagePrdQDMSetFilter(KVRIQDMSet*& ioSet) {
  if (!ioSet)
    return E_INVALIDARG;
  KVRISpecObject_var feature = ioSet;
  KVRBaseUnknown_var container;
  if (!feature || FAILED(feature->GetFeatContainer(container.OutTyped())) || !container ||
      !container->GetImpl() || !container->GetImpl()->IsAKindOf("KVRTTRSCont"))
    return S_OK;
  KVRIContainer_var members = container;
  KVRIUnknownList_var rge;
  if (!members || FAILED(members->ListMembersHere("KVRIRGE", rge.OutTyped())) || !rge)
    return S_OK;
  // One status for the whole container: once an RGE is found broken, the others are not
  // reset under a display mode of 0.
  unsigned char status = 0;
  for (int i = 0; i < rge->Size(); ++i)
    ManageRGEBrokenStatus(MakeBaseUnknownVar(rge->At(i).get()).get(), status);
  return S_OK;
}

HRESULT KVRTPSTTRSServices::GetTTRSWithTagZKB(KVRRawCollint* iTagPath, int iLastTag,
                                              KVRBaseUnknown* iContext, KVRITTRSList** ioList) {
  if (!iTagPath || !iContext || !ioList)
    return E_FAIL;
  KVRIQDMDocument_var document = CurrentDocument();
  KVRIContainer_var container;
  if (document && SUCCEEDED(document->GetTTRSContainer(container.OutTyped())) && container) {
    KVRIUnknownList_var rgeList;
    container->ListMembersHere("KVRIRGE", rgeList.OutTyped());
    bool valued = false;
    for (int i = 0; rgeList && i < rgeList->Size(); ++i) {
      KVRIRGE_var rge = rgeList->At(i).get();
      std::unique_ptr<KVRRawCollint> tags =
          rge ? KVRReadRGEIdList(rge.get(), KVRRGEZKBIdAttribute) : nullptr;
      if (!tags)
        continue;
      valued = true;
      // Each matching tag adds the TTRS pointing at the RGE once more.
      for (int j = 1; j <= tags->Size(); ++j) {
        if ((*tags)[j] != iLastTag)
          continue;
        KVRITTRSList_var pointing;
        GetPointingTTRS(rge.get(), pointing.OutTyped());
        for (int k = 0; pointing && k < pointing->Size(); ++k) {
          if (!*ioList && (FAILED(KVRCreateKVRITTRSList(ioList)) || !*ioList))
            return E_FAIL;
          if (KVRITTRS_var ttrs = pointing->At(k); ttrs)
            (*ioList)->Append(ttrs.get());
        }
      }
    }
    return valued ? S_OK : E_FAIL;
  }

  KVRITPSList_var sets;
  if (document)
    document->GetSetList(sets.OutTyped(), KVRQDMAllSets, 0, 0, 0);
  const bool made = !*ioList;
  if (made && (FAILED(KVRCreateKVRITTRSList(ioList)) || !*ioList))
    return E_FAIL;
  KVRRawCollint search = *iTagPath;
  if (iLastTag != 0)
    search.Append(iLastTag);
  if (AddLightTTRSWithTag(sets.get(), iTagPath, search, *ioList))
    return S_OK;
  if (made)
    ReleaseInterfacePtr(*ioList);
  return E_FAIL;
}

HRESULT KVRTPSTTRSServices::GetLightTTRSWithTagZKB(KVRRawCollint* iTagPath, int iLastTag,
                                                   KVRIUnknownList* iSets,
                                                   KVRITTRSList** ioList) {
  if (!ioList)
    return E_FAIL;
  const bool made = !*ioList;
  if (made && (FAILED(KVRCreateKVRITTRSList(ioList)) || !*ioList))
    return E_FAIL;
  if (!iSets)
    return S_OK;
  KVRRawCollint search;
  if (iTagPath)
    search = *iTagPath;
  if (iLastTag != 0)
    search.Append(iLastTag);
  if (AddLightTTRSWithTag(iSets, iTagPath, search, *ioList))
    return S_OK;
  if (made)
    ReleaseInterfacePtr(*ioList);
  return E_FAIL;
}

template <class SetList>
bool KVRTPSTTRSServices::AddLightTTRSWithTag(SetList* iSets,
                                             const KVRRawCollint* iTagPath,
                                             const KVRRawCollint& iSearch,
                                             KVRITTRSList* ioList) {
  bool readThrough = true;
  for (int i = 0; iSets && i < iSets->Size(); ++i) {
    KVRBaseUnknown_var set = iSets->At(i).get();
    if (!IsLightSet(set.get()))
      continue;
    KVRIQDMSet_var qdmSet = set;
    KVRITTRSList_var ttrsList;
    if (!qdmSet || FAILED(qdmSet->GetTTRSList(ttrsList.OutTyped())) || !ttrsList) {
      readThrough = false;
      continue;
    }
    for (int j = 0; j < ttrsList->Size(); ++j) {
      KVRITTRS_var ttrs = ttrsList->At(j);
      KVRRawCollPV paths;
      if (!ttrs || FAILED(ttrs->GetZKBIdPaths(&paths))) {
        readThrough = false;
        continue;
      }
      for (int k = 1; k <= paths.Size(); ++k) {
        std::unique_ptr<KVRRawCollint> path(static_cast<KVRRawCollint*>(paths[k]));
        if (!path) {
          readThrough = false;
          continue;
        }
        if (iTagPath && IsListIncludeInList(path.get(), iTagPath))
          ioList->Append(ttrs.get());
        if (IsListIncludeInList(path.get(), &iSearch))
          ioList->Append(ttrs.get());
      }
    }
  }
  return readThrough;
}

unsigned char KVRTPSTTRSServices::IsListIncludeInList(const KVRRawCollint* iFirst,
                                                      const KVRRawCollint* iSecond) {
  if (!iFirst || !iSecond)
    return 0;
  std::unordered_set<int> second;
  for (int i = 1; i <= iSecond->Size(); ++i)
    second.insert((*iSecond)[i]);
  std::unordered_set<int> common;
  std::unordered_set<int> first;
  for (int i = 1; i <= iFirst->Size(); ++i) {
    first.insert((*iFirst)[i]);
    if (second.count((*iFirst)[i]))
      common.insert((*iFirst)[i]);
  }
  if (common.size() == first.size())
    return 1;
  if (iFirst->Size() == 0 || iSecond->Size() == 0)
    return 0;
  return (*iFirst)[iFirst->Size()] == (*iSecond)[iSecond->Size()] ? 1 : 0;
}

KVR_IMPLEMENT_CLASS(KVRTPSTTRSServices, Implementation, "KVRTPSTTRSServices")
