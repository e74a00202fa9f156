#include "tree/KVRERGEGenerateZKBIds.h"

#include "common/KVRAssertionReport.h"
#include "common/KVRHandlerHelpers.h"
#include "feature/KVRISpecAttrAccess.h"
#include "geometry/KVRCell.h"
#include "geometry/KVRGeometry.h"
#include "geometry/KVRIBasicTool.h"
#include "geometry/KVRIMf3DAxisSystem.h"
#include "geometry/KVRITerTechRes.h"
#include "geometry/KVRModelSolidComponent.h"
#include "om/KVRListValKVRBaseUnknown_var.h"
#include "om/KVRRegistration.h"
#include "product/KVRIProduct.h"
#include "services/KVRIQDMServices.h"
#include "system/KVRRawCollint.h"
#include "tolerancing/KVRComponentTables.h"
#include "tree/KVRRGEZKBIdLists.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRIRGETopology.h"
#include "vis/KVR3DViewpoint.h"
#include "vis/KVRI3DGeoVisu.h"
#include "vis/KVRIBuildPath.h"
#include "vis/KVRIVisu.h"
#include "vis/KVRPathElement.h"
#include "vis/KVRRepPath.h"
#include "vis/KVRSO.h"
#include "vis/KVRVisManager.h"

#include <memory>

namespace {

constexpr const char* kSource = "KVRERGEGenerateZKBIds";

// Deletes the id paths of a collection and empties it.
void DeletePaths(KVRRawCollPV& ioPaths) {
  for (int i = 1; i <= ioPaths.Size(); ++i)
    delete static_cast<KVRRawCollint*>(ioPaths[i]);
  ioPaths = KVRRawCollPV();
}

// The RGE's geometric element, a drafting connector replaced by the geometry it references.
KVRBaseUnknown_var GeometryOf(KVRBaseUnknown* iRGE) {
  KVRIRGE_var rge = KVRQueryVar<KVRIRGE>(iRGE);
  KVRBaseUnknown_var geometry;
  if (!rge || FAILED(rge->GetSupport(geometry)) || !geometry)
    return KVRBaseUnknown_var();
  KVRIQDMServices_var services;
  if (SUCCEEDED(KVRQDMInstantiateComponent(56, services.Out())) && services)
    services->GetReferenceGeomFromConnector(geometry);
  return geometry;
}

// The path of the RGE's geometry: for a technological result the first path of its faces
// without its leaf, otherwise the RGE's own pick path. Null when there is none.
KVRPathElement_var GeometryPath(KVRBaseUnknown* iRGE, KVRIBuildPath* iBuild) {
  KVRPathElement_var path;
  KVRBaseUnknown_var geometry = GeometryOf(iRGE);
  if (KVRITerTechRes_var result = KVRQueryVar<KVRITerTechRes>(geometry.get()); result) {
    KVRITerTechnoResultServices_var services;
    KVRSO* paths = nullptr;
    if (SUCCEEDED(KVRCreateKVRITerTechnoResultServices(services.OutTyped())) && services &&
        SUCCEEDED(services->GetResultPaths(result.get(), &paths, 0)) && paths) {
      std::unique_ptr<KVRSO> owned(paths);
      if (auto* first =
              dynamic_cast<KVRPathElement*>(owned->GetSize() > 0 ? (*owned)[0] : nullptr)) {
        path.Attach(first->Clone());
        path->RemoveLeafElement();
      }
    }
    return path;
  }
  iBuild->ExtractPathElement(nullptr, path.OutTyped());
  return path;
}

// Takes the products off the top of ioPath; the first other element, or null.
KVRBaseUnknown* RemoveProducts(KVRPathElement& ioPath) {
  for (;;) {
    ioPath.InitToTopElement();
    KVRBaseUnknown* top = ioPath.NextChildElement();
    if (!top || !KVRQueryVar<KVRIProduct>(top))
      return top;
    if (FAILED(ioPath.RemoveChildElement(top)))
      return nullptr;
  }
}

// The rep of the root through its visualisation, or one the visualisation manager builds.
KVRRep_var RootRep(KVRBaseUnknown* iRoot, KVRVisManager& iManager) {
  KVRRep_var rep;
  if (KVRIVisu_var visu = KVRQueryVar<KVRIVisu>(iRoot); visu) {
    visu->GetRepresentation(rep.OutTyped());
    if (!rep)
      iManager.BuildRep(KVRModelIdentificator(iRoot), rep.OutTyped());
  }
  return rep;
}

// The number of a cell of a face-shaped leaf: by the solid's or the surface's numbering.
int FaceNumber(KVRBaseUnknown* iCell) {
  if (!iCell)
    return 0;
  KVRCell_var cell = KVRQueryVar<KVRCell>(iCell);
  if (iCell->IsAKindOf("KVRSolFsur"))
    return KVRSolSurfacicElement::GetJeleFace(cell.get());
  if (iCell->IsAKindOf("KVRModelSurface"))
    return KVRModelSolidComponent::GetJele(cell.get());
  return 0;
}

KVRRawCollint* PrefixedPath(const KVRRawCollint& iPrefix, int iLast) {
  auto* path = new KVRRawCollint(iPrefix);
  path->Append(iLast);
  return path;
}

} // namespace

HRESULT KVRERGEGenerateZKBIds::SetZKBIds(KVR3DViewpoint* iViewpoint) {
  KVRRawCollPV paths;
  const HRESULT hr = GetZKBIdPaths(&paths, nullptr, iViewpoint);
  if (SUCCEEDED(hr) && paths.Size() > 0) {
    KVRBaseUnknown* rge = GetImpl();
    KVRRawCollint last;
    for (int i = 1; i <= paths.Size(); ++i)
      if (auto* path = static_cast<KVRRawCollint*>(paths[i]); path && path->Size() > 0)
        last.Append((*path)[path->Size()]);
    KVRWriteRGEIdList(rge, KVRRGEZKBIdAttribute, last);
    if (auto* first = static_cast<KVRRawCollint*>(paths[1]); first && first->Size() > 0) {
      KVRRawCollint prefix = *first;
      prefix.RemovePosition(prefix.Size());
      KVRWriteRGEIdList(rge, KVRRGEZKBIdPartAttribute, prefix);
    }
  }
  DeletePaths(paths);
  return hr;
}

HRESULT KVRERGEGenerateZKBIds::GetZKBIds(KVRRawCollPV* oPaths) {
  KVRBaseUnknown* rge = GetImpl();
  if (!oPaths || !KVRQueryVar<KVRISpecAttrAccess>(rge))
    return E_FAIL;
  std::unique_ptr<KVRRawCollint> ids = KVRReadRGEIdList(rge, KVRRGEZKBIdAttribute);
  if (!ids)
    return E_FAIL;
  // Ids stored without their prefix make paths of the id alone.
  std::unique_ptr<KVRRawCollint> prefix = KVRReadRGEIdList(rge, KVRRGEZKBIdPartAttribute);
  for (int i = 1; i <= ids->Size(); ++i) {
    auto* path = prefix ? new KVRRawCollint(*prefix) : new KVRRawCollint;
    path->Append((*ids)[i]);
    oPaths->Append(path);
  }
  return S_OK;
}

// An id path is the ids of the reps from the root rep down to the rep that shows the RGE's
// geometry, then one number for the cell. A cell's own rep stands for the cell, whose number
// follows: it is not part of the prefix, so that the paths of the cells of one part share the
// part's prefix.
HRESULT KVRERGEGenerateZKBIds::GetZKBIdPaths(KVRRawCollPV* oPaths, KVRPathElement*,
                                             KVR3DViewpoint* iViewpoint) {
  KVRVisManager* manager = KVRVisManager::GetVisManager();
  if (!oPaths || !manager)
    return E_FAIL;
  std::unique_ptr<KVR3DViewpoint> ownViewpoint;
  if (!iViewpoint) {
    ownViewpoint = std::make_unique<KVR3DViewpoint>();
    iViewpoint = ownViewpoint.get();
  }
  KVRBaseUnknown* rge = GetImpl();
  KVRIBuildPath_var build = KVRQueryVar<KVRIBuildPath>(rge);
  if (!build)
    return E_FAIL;
  KVRPathElement_var path = GeometryPath(rge, build.get());
  if (!path)
    return E_FAIL;
  KVRBaseUnknown_var root(RemoveProducts(*path));
  if (!root)
    return E_FAIL;
  KVRPathElement_var rootPath;
  rootPath.Attach(new KVRPathElement);
  rootPath->AddChildElement(root.get());

  KVRRepPath repPath;
  bool attached = false;
  HRESULT hr = E_FAIL;
  if (KVRRep_var rep = RootRep(root.get(), *manager); rep) {
    path->InitToTopElement();
    path->NextChildElement();
    hr = manager->BuildRepPath(rep.get(), path.get(), repPath);
  } else {
    hr = manager->GenerateRepPathFromPathElement(path.get(), iViewpoint, repPath, 0, 1, 0);
    if (FAILED(hr)) {
      manager->AttachTo(rootPath.get(), iViewpoint, {KVRI3DGeoVisu::ClassIID});
      attached = true;
      hr = manager->GenerateRepPathFromPathElement(path.get(), iViewpoint, repPath, 0, 1, 0);
    }
  }
  hr = SUCCEEDED(hr) ? ComputePaths(*oPaths, *path, repPath) : E_FAIL;
  if (attached)
    manager->DetachFrom(iViewpoint);
  return hr;
}

HRESULT KVRERGEGenerateZKBIds::ComputePaths(KVRRawCollPV& oPaths, KVRPathElement& ioPath,
                                            const KVRRepPath& iRepPath) {
  ioPath.InitToLeafElement();
  KVRBaseUnknown* leaf = ioPath.NextFatherElement();
  KVRBaseUnknown* geometry = leaf ? leaf->GetImpl() : nullptr;
  if (!geometry)
    return E_FAIL;
  // The last entry of the rep path is the leaf cell's own rep, or a hole in its place.
  int count = iRepPath.Size();
  if (count > 1 && KVRQueryVar<KVRCell>(geometry) &&
      (!iRepPath[count - 1] || KVRComCmp(iRepPath[count - 1]->GetModel(), geometry)))
    --count;
  KVRRawCollint prefix;
  for (int i = 0; i < count; ++i) {
    if (!iRepPath[i])
      return E_FAIL;
    prefix.Append(iRepPath[i]->GetZKBId());
  }

  if (KVRQueryVar<KVRIBasicTool>(geometry) || KVRQueryVar<KVRIMf3DAxisSystem>(geometry)) {
    oPaths.Append(new KVRRawCollint(prefix));
    return S_OK;
  }
  if (geometry->IsAKindOf("KVRSolFsur") || geometry->IsAKindOf("KVRModelSurface")) {
    // The leaf, then the other cells hung beside it.
    for (KVRBaseUnknown* cell = leaf; cell; cell = ioPath.NextRightElement())
      oPaths.Append(PrefixedPath(prefix, FaceNumber(cell->GetImpl())));
    return S_OK;
  }
  KVRIRGETopology_var topology = KVRQueryVar<KVRIRGETopology>(GetImpl());
  KVRListValKVRBaseUnknown_var *cells = nullptr, *bodies = nullptr;
  if (!topology || FAILED(topology->GetTopology(&cells, &bodies)) || !cells) {
    delete cells;
    delete bodies;
    return E_FAIL;
  }
  std::unique_ptr<KVRListValKVRBaseUnknown_var> ownedCells(cells), ownedBodies(bodies);
  bool every = true;
  for (int i = 1; i <= cells->Size(); ++i) {
    KVRCell_var cell = KVRQueryVar<KVRCell>((*cells)[i].get());
    if (!cell || !cell->GetGeometry()) {
      every = false;
      continue;
    }
    oPaths.Append(PrefixedPath(prefix, KVRModelSolidComponent::GetJele(cell.get())));
  }
  return every ? S_OK : E_FAIL;
}

HRESULT KVRERGEGenerateZKBIds::GetZKBIdPathsChecked(KVRRawCollPV* oPaths, KVRPathElement* iPath,
                                                    KVR3DViewpoint*) {
  if (!oPaths || !iPath) {
    KVR_ASSERT_REPORT_AT(KVRAssertTagPointer, "NULL handler", kSource, __LINE__);
    return E_UNEXPECTED;
  }
  // No visualisation manager: a null result.
  KVR_ASSERT_REPORT_AT(KVRAssertTagPointer, "", kSource, __LINE__);
  return E_UNEXPECTED;
}

KVR_IMPLEMENT_CLASS(KVRERGEGenerateZKBIds, CodeExtension, "KVRMmrRGE")
KVR_EXTENSION_OF(KVRERGEGenerateZKBIds, "KVRTPSRGE")
KVR_EXTENSION_OF(KVRERGEGenerateZKBIds, "KVRMFRGEExtension")
KVR_TIE_ENTRY(KVRIRGEGenerateZKBIds, KVRERGEGenerateZKBIds)
