#include "transfer/KVRQDMDynamicManagerForRGEs.h"

#include "feature/KVRIContainer.h"
#include "feature/KVRListValKVRISpecObject_var.h"
#include "geometry/KVRIBRepAccess.h"
#include "geometry/KVRIGeometricalElement.h"
#include "geometry/KVRIMf3DAxisSystem.h"
#include "geometry/KVRIMfBRep.h"
#include "geometry/KVRIMfPlane.h"
#include "geometry/KVRIMmiGeometryAccess.h"
#include "geometry/KVRIPrtFunctionalShape.h"
#include "geometry/KVRListPtrKVRCell.h"
#include "geometry/KVRMfTopoServices.h"
#include "om/KVRICreateInstance.h"
#include "om/KVRIUnknownList.h"
#include "om/KVRRegistration.h"
#include "system/KVRError.h"
#include "transfer/KVRQDMRGEWeakRefMap.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRRGEGeometryServices.h"
#include "ttrs/KVRTTRSServices.h"

#include <new>

namespace {

constexpr IID kGeometryFeatureIID = KVR_IID("{0DB7D528-5C0D-4F0E-A72F-A47E0A958A16}");

KVRBaseUnknown_var AsBase(IUnknown* iObject) {
  KVRBaseUnknown_var base;
  if (iObject)
    iObject->QueryInterface(KVRBaseUnknown::ClassIID, base.Out());
  return base;
}

// The answer points at an interface whose type is not known here: the reference it added
// goes back through the object.
bool Answers(KVRBaseUnknown* iObject, const IID& iIID) {
  void* answer = nullptr;
  if (!iObject || FAILED(iObject->QueryInterface(iIID, &answer)) || !answer)
    return false;
  iObject->Release();
  return true;
}

// Runs a platform query; an error it raises makes it do nothing. False when it raised.
template <class Query> bool Quietly(Query&& iQuery) {
  try {
    iQuery();
    return true;
  } catch (const KVRError& error) {
    KVRError::GetReturn(error);
    KVRError::KVRCleanLastError();
    return false;
  }
}

// The accesses that correspond to the access inside the feature; null when the query fails or
// raises.
KVRIUnknownList_var CorrespondingIn(KVRIBRepAccess* iAccess, KVRBaseUnknown* iFeature, int iMode) {
  KVRIUnknownList_var accesses;
  HRESULT hr = E_FAIL;
  if (!Quietly(
          [&] { hr = iAccess->ListAccessesInFeature(accesses.OutTyped(), iFeature, iMode); }) ||
      FAILED(hr))
    accesses = nullptr;
  return accesses;
}

int DimensionOf(KVRIBRepAccess* iAccess) {
  KVRCell_var cell = iAccess ? iAccess->GetCell() : KVRCell_var();
  return cell ? cell->GetDimension() : -1;
}

// A face of a functional shape also stands for its latest state: the cells that correspond to
// it in the shape's last single child, other than the access's own cell.
template <class Add>
void AddLatestShapeKeys(KVRIBRepAccess* iAccess, KVRCell* iFirstCell, Add&& iAdd) {
  KVRBaseUnknown_var owning;
  KVRISpecObject_var shape;
  iAccess->GetOwningFeature(owning.OutTyped());
  KVRISpecObject_var owningFeature = owning;
  if (!owningFeature || FAILED(owningFeature->GetFather(shape.OutTyped())) || !shape ||
      !Answers(shape.get(), KVRIPrtFunctionalShape::ClassIID))
    return;
  KVRBaseUnknown_var last;
  if (FAILED(KVRRGEGeometryServices::GetLastSingleChildren(shape.get(), last.OutTyped())) ||
      !last || last->IsEqual(shape.get()))
    return;
  KVRIUnknownList_var accesses = CorrespondingIn(iAccess, last.get(), 5);
  for (int i = 0; accesses && i < accesses->Size(); ++i) {
    KVRIBRepAccess_var access = AsBase(accesses->At(i).get());
    KVRCell_var cell = access ? access->GetCell() : KVRCell_var();
    if (cell && !(iFirstCell && cell->IsEqual(iFirstCell)))
      iAdd(cell.get(), 1);
  }
}

// The B-rep access a picked geometry stands on: itself, the corresponding access of a B-rep
// element's geometry access, or else the element's first access; null when none.
KVRIBRepAccess_var BRepAccessOf(KVRBaseUnknown* iGeometry) {
  if (KVRIBRepAccess_var access = iGeometry)
    return access;
  KVRIMfBRep_var brep = iGeometry;
  if (!brep)
    return KVRIBRepAccess_var();
  KVRIBRepAccess_var access;
  const bool answered = Quietly([&] {
    if (KVRIMmiGeometryAccess_var geometryAccess = iGeometry) {
      KVRRGEGeometryServices::GetCorrespondingBRepAccess(geometryAccess.get(), access.OutTyped());
    } else {
      KVRListValKVRBaseUnknown_var accesses;
      brep->GetBRepAccesses(nullptr, accesses);
      if (accesses.Size() > 0)
        access = accesses[1];
    }
  });
  return answered ? access : KVRIBRepAccess_var();
}

// Whether the feature itself may stand for its cell of the dimension: no axis system, a result
// of that low dimension, and a plane for faces.
bool FeatureStandsForItsCells(KVRBaseUnknown* iFeature, int iDimension) {
  if (Answers(iFeature, KVRIMf3DAxisSystem::ClassIID))
    return false;
  KVRIGeometricalElement_var element = iFeature;
  KVRBody_var body = element ? element->GetBodyResult() : KVRBody_var();
  if (!body || KVRMfTopoServices::GetLowDimension(body.get()) != iDimension)
    return false;
  return iDimension < 2 || Answers(iFeature, KVRIMfPlane::ClassIID);
}

// The RGE's support element; a deleted support counts as gone.
KVRBaseUnknown_var SupportOf(IUnknown* iRGE) {
  KVRIRGE_var rge = AsBase(iRGE);
  KVRBaseUnknown_var support;
  if (rge)
    rge->GetSupport(support);
  if (support && support->IsNull())
    support = nullptr;
  return support;
}

} // namespace

KVRQDMDynamicManagerForRGEs::KVRQDMDynamicManagerForRGEs()
    : _map(new (std::nothrow) KVRQDMRGEWeakRefMap(1)) {}

KVRQDMDynamicManagerForRGEs::~KVRQDMDynamicManagerForRGEs() {
  CleanUp();
}

void KVRQDMDynamicManagerForRGEs::CleanUp() {
  if (_map) {
    _map->RemoveAll();
    delete _map;
    _map = nullptr;
  }
  _container = nullptr;
}

HRESULT KVRQDMDynamicManagerForRGEs::ChangeComponentState(int, int, const void*) {
  CleanUp();
  return S_OK;
}

HRESULT KVRQDMDynamicManagerForRGEs::GetGeometryKeys(KVRBaseUnknown* iGeometry,
                                                     KVRListValKVRBaseUnknown_var* oKeys,
                                                     KVRRawCollint* oKinds) {
  if (!iGeometry || !oKeys || !oKinds)
    return E_FAIL;
  const int before = oKeys->Size();
  auto add = [&](KVRBaseUnknown* iKey, int iKind) {
    oKeys->Append(AsBase(iKey));
    oKinds->Append(iKind);
  };
  if (Answers(iGeometry, kGeometryFeatureIID)) {
    add(iGeometry, 0);
    return S_OK;
  }
  // A picked cell is cached under the cell itself.
  if (KVRIBRepAccess_var access = iGeometry) {
    KVRCell_var cell = access->GetCell();
    if (cell)
      add(cell.get(), 1);
    AddLatestShapeKeys(access.get(), cell.get(), add);
  } else if (KVRIMmiGeometryAccess_var geometryAccess = iGeometry) {
    // A geometry access is cached under each of its cells.
    KVRListPtrKVRCell cells;
    KVRRGEGeometryServices::Get_GeomAccess_Cells(iGeometry, cells);
    for (int i = 1; i <= cells.Size(); ++i)
      if (cells[i])
        add(cells[i].get(), 1);
  } else if (KVRIMfBRep_var brep = iGeometry) {
    // A mechanical B-rep element, under the cell of each of its B-rep accesses.
    KVRListValKVRBaseUnknown_var accesses;
    Quietly([&] { brep->GetBRepAccesses(nullptr, accesses); });
    for (int i = 1; i <= accesses.Size(); ++i) {
      KVRIBRepAccess_var elementAccess = accesses[i];
      if (KVRCell_var cell = elementAccess ? elementAccess->GetCell() : KVRCell_var())
        add(cell.get(), 1);
    }
  } else if (KVRIGeometricalElement_var element = iGeometry) {
    // A geometrical element stands on the first cell of its result body's own dimension.
    if (KVRBody_var body = element->GetBodyResult()) {
      KVRListPtrKVRCell cells;
      body->GetCells(body->GetDimension(), cells);
      if (cells.Size() > 0 && cells[1])
        add(cells[1].get(), 1);
    }
  }
  if (oKeys->Size() == before)
    add(iGeometry, 0);
  return S_OK;
}

HRESULT KVRQDMDynamicManagerForRGEs::FillCacheFromContainer() {
  KVRIContainer_var container = AsBase(_container.get());
  if (!_map || !container)
    return E_FAIL;
  KVRIUnknownList_var members;
  if (FAILED(container->ListMembersHere("KVRIRGE", members.OutTyped())) || !members)
    return S_OK;
  // Each member is taken out of the listing as it is used, so that its reference goes while
  // the member is at hand rather than in a second walk over every member.
  while (members->Size() > 0) {
    KVRIRGE_var rge = members->At(0);
    members->Remove(0);
    if (!rge)
      continue;
    KVRBaseUnknown_var support = SupportOf(rge.get());
    if (!support)
      continue;
    KVRListValKVRBaseUnknown_var keys;
    KVRRawCollint kinds;
    if (FAILED(GetGeometryKeys(support.get(), &keys, &kinds)) || keys.Size() == 0 ||
        keys.Size() != kinds.Size())
      continue;
    KVRBaseUnknown_var value = AsBase(rge.get());
    for (int k = 1; k <= keys.Size(); ++k)
      _map->Insert(keys[k].get(), value.get());
  }
  return S_OK;
}

HRESULT KVRQDMDynamicManagerForRGEs::FillWhenEmpty() {
  if (_map && _map->Size() == 0)
    FillCacheFromContainer();
  return S_OK;
}

// The cached entry of the key; without one, the RGE of an earlier state of the picked cell.
HRESULT KVRQDMDynamicManagerForRGEs::LocateRGE(KVRBaseUnknown* iGeometry, KVRBaseUnknown* iKey,
                                               KVRIRGE** oRGE, bool* oStale) {
  if (!iGeometry || !iKey || !oRGE || !_map)
    return E_FAIL;
  *oRGE = nullptr;
  if (oStale)
    *oStale = false;
  FillWhenEmpty();
  if (SUCCEEDED(_map->LocateRGE(iKey, reinterpret_cast<void**>(oRGE), oStale)) && *oRGE)
    return S_OK;
  ReleaseInterfacePtr(*oRGE);
  return LocateInRelatedFeatures(iGeometry, oRGE);
}

// The picked access's cell in each feature it is related to (of type "PXVGeom" only, when the
// access's feature is), when that cell has one image in the access's feature: the RGE cached
// under that cell, or else under the feature when the feature stands for its cells. A later
// related feature's RGE replaces an earlier one.
HRESULT KVRQDMDynamicManagerForRGEs::LocateInRelatedFeatures(KVRBaseUnknown* iGeometry,
                                                             KVRIRGE** oRGE) {
  KVRIBRepAccess_var picked = BRepAccessOf(iGeometry);
  if (!picked)
    return E_FAIL;
  KVRBaseUnknown_var feature;
  picked->GetGeometryFeature(feature.OutTyped());
  if (!feature)
    return E_FAIL;
  const bool onlyWireframe = feature->IsAKindOf("PXVGeom");
  const int dimension = DimensionOf(picked.get());
  KVRListValKVRISpecObject_var related;
  Quietly([&] { picked->GetRelatedFeatures(related); });
  KVRIRGE_var found;
  bool featureLooked = false, featureStands = false;
  for (int i = 1; i <= related.Size(); ++i) {
    KVRISpecObject_var earlier = related[i];
    if (!earlier || (onlyWireframe && !earlier->IsAKindOf("PXVGeom")))
      continue;
    KVRIUnknownList_var accesses = CorrespondingIn(picked.get(), earlier.get(), 0);
    for (int j = 0; accesses && j < accesses->Size(); ++j) {
      KVRIBRepAccess_var access = AsBase(accesses->At(j).get());
      if (!access || DimensionOf(access.get()) != dimension)
        continue;
      KVRIUnknownList_var images = CorrespondingIn(access.get(), feature.get(), 5);
      if (!images || images->Size() != 1)
        continue;
      KVRCell_var cell = access->GetCell();
      if (!cell)
        continue;
      KVRIRGE_var rge;
      bool stale = false;
      _map->LocateRGE(AsBase(cell.get()).get(), reinterpret_cast<void**>(rge.Out()), &stale);
      if (!rge) {
        if (!featureLooked) {
          featureStands = FeatureStandsForItsCells(feature.get(), dimension);
          featureLooked = true;
        }
        if (featureStands)
          _map->LocateRGE(AsBase(feature.get()).get(), reinterpret_cast<void**>(rge.Out()), &stale);
      }
      if (rge) {
        found = rge;
        break;
      }
    }
  }
  if (!found)
    return E_FAIL;
  *oRGE = found.get();
  (*oRGE)->AddRef();
  return S_OK;
}

HRESULT KVRQDMDynamicManagerForRGEs::FindRGEOfGeometry(IUnknown* iGeometry, KVRIRGE** oRGE,
                                                       unsigned char iCheckConnected) {
  if (!iGeometry || !oRGE || !_map)
    return E_FAIL;
  FillWhenEmpty();
  KVRBaseUnknown_var geometry = AsBase(iGeometry);
  KVRListValKVRBaseUnknown_var keys;
  KVRRawCollint kinds;
  if (FAILED(GetGeometryKeys(geometry.get(), &keys, &kinds)) || keys.Size() == 0 ||
      keys.Size() != kinds.Size())
    return E_FAIL;
  HRESULT hr = E_FAIL;
  for (int k = 1; k <= keys.Size() && FAILED(hr); ++k)
    hr = LocateRGE(geometry.get(), keys[k].get(), oRGE, nullptr);
  if (FAILED(hr) || !*oRGE || !iCheckConnected)
    return hr;
  // Only a support with a geometry access has cells to check: they must all hang together.
  KVRBaseUnknown_var support = SupportOf(*oRGE);
  KVRBoolean connected = 1;
  if (support && Answers(support.get(), KVRIMmiGeometryAccess::ClassIID))
    KVRTTRSServices::AllCellsConnected(support.get(), connected);
  if (!support || !connected) {
    ReleaseInterfacePtr(*oRGE);
    return E_FAIL;
  }
  return hr;
}

HRESULT KVRQDMDynamicManagerForRGEs::RegisterRGE(IUnknown* iRGE, IUnknown* iGeometry,
                                                 unsigned char iCheck) {
  if (!iRGE || !_map)
    return E_FAIL;
  KVRBaseUnknown_var rge = AsBase(iRGE);
  if (iGeometry) {
    if (iCheck) {
      KVRIRGE_var found;
      if (SUCCEEDED(FindRGEOfGeometry(iGeometry, found.OutTyped(), 1)) && found)
        return E_FAIL;
    }
    return _map->SetValue(AsBase(iGeometry).get(), rge.get());
  }
  HRESULT hr = E_FAIL;
  KVRBaseUnknown_var support = SupportOf(iRGE);
  KVRListValKVRBaseUnknown_var keys;
  KVRRawCollint kinds;
  if (!support || FAILED(GetGeometryKeys(support.get(), &keys, &kinds)))
    return hr;
  for (int k = 1; k <= keys.Size(); ++k) {
    bool stale = false;
    if (iCheck) {
      KVRIRGE_var found;
      if (SUCCEEDED(LocateRGE(support.get(), keys[k].get(), found.OutTyped(), &stale)) && found)
        break;
    }
    hr = stale ? _map->SetValue(keys[k].get(), rge.get()) : _map->Insert(keys[k].get(), rge.get());
  }
  return hr;
}

HRESULT KVRQDMDynamicManagerForRGEs::UnregisterRGE(IUnknown* iRGE, IUnknown* iGeometry) {
  if (!iRGE || !_map)
    return E_FAIL;
  HRESULT hr = E_FAIL;
  if (iGeometry) {
    KVRIRGE_var found;
    if (SUCCEEDED(FindRGEOfGeometry(iGeometry, found.OutTyped(), 1)) && found)
      hr = _map->Remove(AsBase(iGeometry).get());
    return hr;
  }
  if (KVRBaseUnknown_var support = SupportOf(iRGE)) {
    KVRListValKVRBaseUnknown_var keys;
    KVRRawCollint kinds;
    GetGeometryKeys(support.get(), &keys, &kinds);
    for (int k = 1; k <= keys.Size(); ++k) {
      KVRIRGE_var found;
      if (SUCCEEDED(LocateRGE(support.get(), keys[k].get(), found.OutTyped(), nullptr)) && found) {
        found = nullptr;
        hr = _map->Purge();
      }
    }
    return hr;
  }
  // The RGE's geometry is gone: its entries went stale and a purge drops them, once the RGE
  // is known to be cached.
  KVRBaseUnknown_var rge = AsBase(iRGE);
  for (int i = 0; i < _map->Size(); ++i) {
    KVRIRGE_var cached;
    if (FAILED(_map->GetRGE(i, reinterpret_cast<void**>(cached.Out()))) || !cached)
      continue;
    if (cached->IsEqual(rge.get()))
      return _map->Purge();
  }
  return hr;
}

HRESULT KVRQDMDynamicManagerForRGEs::SetRGEContainer(IUnknown* iContainer) {
  if (!iContainer)
    return E_FAIL;
  _container = iContainer;
  return S_OK;
}

int KVRQDMDynamicManagerForRGEs::GetCacheSize() {
  return _map ? _map->Size() : -1;
}

HRESULT KVRQDMDynamicManagerForRGEs::PrintCacheStats() {
  if (!_map)
    return E_FAIL;
  _map->PrintStats();
  return S_OK;
}

HRESULT KVRQDMDynamicManagerForRGEs::GetCachedKey(int iIndex, KVRBaseUnknown** oKey) {
  if (!_map || !oKey)
    return E_FAIL;
  return _map->GetKey(iIndex, oKey);
}

HRESULT KVRQDMDynamicManagerForRGEs::GetCachedRGE(int iIndex, void** oRGE) {
  if (!_map || !oRGE)
    return E_FAIL;
  return _map->GetRGE(iIndex, oRGE);
}

HRESULT KVRQDMDynamicManagerForRGEs::RemoveCachedEntry(int iIndex) {
  if (iIndex < 0)
    return E_INVALIDARG;
  if (!_map)
    return E_FAIL;
  return _map->RemoveAt(iIndex);
}

// The class factory: a new manager with its empty cache.
class TIEKVRICreateInstanceKVRQDMDynamicManagerForRGEs
    : public KVRTie<KVRICreateInstance, KVRQDMDynamicManagerForRGEs> {
public:
  using KVRTie::KVRTie;
  HRESULT CreateInstance(void** oPPV) override {
    if (!oPPV)
      return E_FAIL;
    auto* manager = new (std::nothrow) KVRQDMDynamicManagerForRGEs;
    *oPPV = static_cast<KVRBaseUnknown*>(manager);
    return manager ? S_OK : E_FAIL;
  }
};

KVR_IMPLEMENT_CLASS(KVRQDMDynamicManagerForRGEs, Implementation, "KVRNull")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRQDMDynamicManagerForRGEs,
                        TIEKVRICreateInstanceKVRQDMDynamicManagerForRGEs)
KVR_BOA_ENTRY(KVRIQDMDynamicManagerForRGEs, KVRQDMDynamicManagerForRGEs)
