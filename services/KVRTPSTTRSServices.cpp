#include "services/KVRTPSTTRSServices.h"

#include "om/KVRRegistration.h"
#include "ttrs/KVRIPointingObjects.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRIRGETopology.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

KVRBaseUnknown* ImplOf(KVRITTRS* iTTRS) {
  return iTTRS ? iTTRS->GetImpl() : nullptr;
}

// A new KVRIUnknownList for an out-pointer, the creating reference handed over.
HRESULT NewUnknownList(KVRIUnknownList** oList) {
  KVRHandler<KVRIUnknownListImpl> made;
  made.Attach(new KVRIUnknownListImpl);
  return made->QueryInterface(KVRIUnknownList::ClassIID, reinterpret_cast<void**>(oList));
}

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

// The identity of a component, as KVRComCmp compares them.
IUnknown* Identity(IUnknown* iObject) {
  IUnknown_var identity;
  if (iObject)
    iObject->QueryInterface(IUnknown::ClassIID, identity.Out());
  return identity.get();
}

// The TTRS that point at a TTRS, as its pointing-objects query gives them (the objects that
// answer KVRITTRS); an empty list when there are none. oHasAccess is false when the TTRS
// cannot tell its pointing objects.
std::unique_ptr<KVRListValKVRBaseUnknown_var> PointingTTRS(KVRITTRS* iTTRS, bool& oHasAccess) {
  KVRIPointingObjects_var access = iTTRS;
  oHasAccess = static_cast<bool>(access);
  std::unique_ptr<KVRListValKVRBaseUnknown_var> list;
  if (access)
    list.reset(access->ListPointingObjects(KVRITTRS::ClassIID));
  if (!list)
    list = std::make_unique<KVRListValKVRBaseUnknown_var>();
  return list;
}

bool Represents(KVRITTRS* iPointing, KVRITTRS* iTTRS) {
  KVRITTRS_var represented;
  if (FAILED(iPointing->GetRepresentedTTRS(represented.OutTyped())) || !represented)
    return false;
  return KVRComCmp(represented.get(), iTTRS) != 0;
}

} // namespace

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
    if (_parentWalk->count(ImplOf(iTTRS)))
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
    _parentWalk->insert(ImplOf(iTTRS));
  return S_OK;
}

HRESULT KVRTPSTTRSServices::RetrieveParentTTRS(KVRITTRS* iTTRS, KVRITTRSList** ioList,
                                               unsigned char iWithItself) {
  if (!iTTRS || !ioList)
    return E_FAIL;
  // The outermost call of a walk keeps the TTRS of the list in a set for the duplicate test.
  std::unique_ptr<TTRSSet> walk;
  if (!_parentWalk) {
    walk = std::make_unique<TTRSSet>();
    if (*ioList)
      for (int i = 0; i < (*ioList)->Size(); ++i)
        if (KVRITTRS_var item = (*ioList)->At(i); item)
          walk->insert(ImplOf(item.get()));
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
  KVRListValKVRBaseUnknown_var components;
  iTTRS->GetComponents(components);
  for (int i = 1; i <= components.Size(); ++i)
    if (KVRITTRS_var component = components[i]; component)
      RetrieveParentTTRS(component.get(), ioList, 1);
  return *ioList && (*ioList)->Size() > before ? S_OK : E_FAIL;
}

HRESULT KVRTPSTTRSServices::GetReferencedSurfaces(KVRITTRS* iTTRS, bool iTopology,
                                                  KVRIUnknownList* ioList,
                                                  KVRIUnknownList* ioSecondList) {
  if (!iTTRS || !ioList)
    return E_FAIL;
  KVRListValKVRBaseUnknown_var components;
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

  KVRITTRSList_var tree;
  HRESULT hr = RetrieveParentTTRS(iTTRS, tree.OutTyped(), iMode == KVRTPSScanRGE ? 1 : 0);
  if (FAILED(hr)) {
    if (iMode == KVRTPSScanSupports || topology)
      hr = GetReferencedSurfaces(iTTRS, topology, *ioList, secondList);
  } else if (iMode >= KVRTPSScanElementaryTTRS && iMode <= KVRTPSScanTopology) {
    // The TTRS and RGE modes put their finds in front of the list's entry content, in the
    // tree's order: they are gathered first and then added in front in one pass.
    std::vector<KVRBaseUnknown_var> found;
    for (int i = 0; i < tree->Size() && SUCCEEDED(hr); ++i) {
      KVRITTRS_var ttrs = tree->At(i);
      if (!ttrs)
        continue;
      if (iMode == KVRTPSScanAllTTRS) {
        found.emplace_back(ttrs.get());
        continue;
      }
      if (ttrs->GetCompositionKind() != 0)
        continue;
      if (iMode == KVRTPSScanElementaryTTRS) {
        found.emplace_back(ttrs.get());
      } else if (iMode == KVRTPSScanRGE) {
        KVRListValKVRBaseUnknown_var components;
        ttrs->GetComponents(components);
        for (int j = 1; j <= components.Size(); ++j)
          if (components[j])
            found.push_back(components[j]);
      } else if (FAILED(GetReferencedSurfaces(ttrs.get(), topology, *ioList, secondList))) {
        hr = E_FAIL;
      }
    }
    AddInFront(*ioList, found);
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
  for (int i = 1; i <= pointing->Size() && SUCCEEDED(hr); ++i) {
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
  KVRITTRSList_var tree;
  if (FAILED(RetrieveParentTTRS(iTTRS, tree.OutTyped(), 0)))
    hr = E_FAIL;
  TTRSSet repPath;
  for (int i = 0; SUCCEEDED(hr) && tree && i < tree->Size(); ++i) {
    KVRITTRS_var c = tree->At(i);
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
  for (int i = 1; i <= pointing->Size(); ++i) {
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
      if (item && held.insert(ImplOf(item.get())).second)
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

// Methods whose behaviour comes with the later services answer E_NOTIMPL until then; the
// stubs of the base keep their answers (E_FAIL, or 0 with nothing done).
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
HRESULT KVRTPSTTRSServices::CreateCurve(KVRITTRS*, const char*, int*, KVRMathPoint**,
                                        KVRMathVector**, KVRMathVector**, int**, double*,
                                        unsigned char*, unsigned char) {
  return E_NOTIMPL;
}
HRESULT KVRTPSTTRSServices::GetConstructedGeomFromTTRS(KVRITTRS*, KVRISpecObject**) {
  return E_NOTIMPL;
}
HRESULT KVRTPSTTRSServices::GetRefProduct(KVRITTRS*, KVRIProduct**) {
  return E_NOTIMPL;
}
HRESULT KVRTPSTTRSServices::GetZKBIdPath(KVRPathElement*, KVRRawCollint&) {
  return E_NOTIMPL;
}
HRESULT KVRTPSTTRSServices::GetZKBIdPath(KVRIRGE*, KVRPathElement*, KVRRawCollPV*) {
  return E_NOTIMPL;
}
HRESULT KVRTPSTTRSServices::GetPointingTTRS(KVRIRGE*, KVRITTRSList**) {
  return E_FAIL;
}
HRESULT KVRTPSTTRSServices::AdaptFeaturizeMode(KVRPathElement*, unsigned int&) {
  return E_NOTIMPL;
}
KVRPathElement* KVRTPSTTRSServices::FeaturizeSelectionInProductWithAConnector(KVRPathElement*,
                                                                              KVRIProduct*&) {
  return nullptr;
}
HRESULT KVRTPSTTRSServices::GetAllTPSLinkedToRGE(KVRIRGE*, KVRITPSList**) {
  return E_NOTIMPL;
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
HRESULT KVRTPSTTRSServices::ManagePrdQDMSetFilter(KVRIQDMSet*&) {
  return E_NOTIMPL;
}
HRESULT KVRTPSTTRSServices::ManageRGEBrokenStatus(KVRBaseUnknown*, unsigned char&) {
  return E_NOTIMPL;
}
HRESULT KVRTPSTTRSServices::GetAllTPSViewLinkedToRGE(KVRIRGE*, KVRListValKVRBaseUnknown_var&) {
  return E_NOTIMPL;
}

KVR_IMPLEMENT_CLASS(KVRTPSTTRSServices, Implementation, "KVRTPSTTRSServices")
