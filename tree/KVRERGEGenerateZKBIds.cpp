#include "tree/KVRERGEGenerateZKBIds.h"

#include "common/KVRAssertionReport.h"
#include "common/KVRHandlerHelpers.h"
#include "feature/KVRISpecAttrAccess.h"
#include "om/KVRRegistration.h"
#include "tree/KVRRGEZKBIdLists.h"

#include <memory>

namespace {

constexpr const char* kSource = "KVRERGEGenerateZKBIds";

// Deletes the id paths of a collection and empties it.
void DeletePaths(KVRRawCollPV& ioPaths) {
  for (int i = 1; i <= ioPaths.Size(); ++i)
    delete static_cast<KVRRawCollint*>(ioPaths[i]);
  ioPaths = KVRRawCollPV();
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

// The paths are made of the representation ids of the part's visualisation, which only the
// host's visualisation manager gives; this host has none, so the computation fails as it does
// in a session without visualisation.
HRESULT KVRERGEGenerateZKBIds::GetZKBIdPaths(KVRRawCollPV*, KVRPathElement*, KVR3DViewpoint*) {
  return E_FAIL;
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
