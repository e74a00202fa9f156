#include "vis/BuildPaths.h"

#include "feature/Document.h"
#include "feature/Feature.h"
#include "geometry/BRepAccess.h"
#include "om/KVRRegistration.h"
#include "vis/KVRPathElement.h"

#include <algorithm>

namespace kvrhost {

std::vector<KVRBaseUnknown*> BuildPaths::OwnPath(KVRBaseUnknown* iObject) {
  if (auto* access = dynamic_cast<BRepAccess*>(iObject)) {
    Cell* cell = access->AccessedCell();
    KVRBaseUnknown* feature = access->Feature() ? access->Feature()->GetImpl() : nullptr;
    if (!cell || !feature)
      return {};
    std::vector<KVRBaseUnknown*> path = OwnPath(feature);
    path.push_back(static_cast<ModelObject*>(cell));
    return path;
  }
  auto* feature = dynamic_cast<Feature*>(iObject);
  if (!feature)
    return {};
  Document* document = feature->GetDocument();
  Feature* part = document ? document->PartFeature() : nullptr;
  if (!part || part == feature)
    return {static_cast<ModelObject*>(feature)};
  return {static_cast<ModelObject*>(part), static_cast<ModelObject*>(feature)};
}

HRESULT BuildPaths::ExtractPathElement(KVRPathElement* iContext, KVRPathElement** oPath) {
  if (!oPath)
    return E_INVALIDARG;
  *oPath = nullptr;
  std::vector<KVRBaseUnknown*> own = OwnPath(GetImpl());
  if (own.empty())
    return E_FAIL;
  KVRPathElement_var path;
  if (iContext) {
    iContext->InitToLeafElement();
    KVRBaseUnknown* leaf = iContext->NextFatherElement();
    KVRBaseUnknown* leafObject = leaf ? leaf->GetImpl() : nullptr;
    auto below = std::find(own.begin(), own.end(), leafObject);
    if (below == own.end())
      return E_FAIL;
    path.Attach(iContext->Clone());
    path->InitToLeafElement();
    path->NextFatherElement();
    for (auto next = below + 1; next != own.end(); ++next)
      path->AddChildElement(*next);
  } else {
    path.Attach(new KVRPathElement);
    for (KVRBaseUnknown* element : own)
      path->AddChildElement(element);
  }
  *oPath = path.get();
  (*oPath)->AddRef();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::BuildPaths;
KVR_IMPLEMENT_CLASS(BuildPaths, DataExtension, "KVRPrtPart")
KVR_EXTENSION_OF(BuildPaths, "AxisSystem")
KVR_EXTENSION_OF(BuildPaths, "KVRBRepAccess")
KVR_EXTENSION_OF(BuildPaths, "TPSCGPoint")
KVR_EXTENSION_OF(BuildPaths, "TPSCGLine")
KVR_EXTENSION_OF(BuildPaths, "TPSCGPlane")
KVR_EXTENSION_OF(BuildPaths, "TPSCGCircle")
KVR_EXTENSION_OF(BuildPaths, "TPSCGCylinder")
KVR_EXTENSION_OF(BuildPaths, "TPSCGThread")
KVR_EXTENSION_OF(BuildPaths, "TPSCGCurve")
KVR_EXTENSION_OF(BuildPaths, "KVRHole")
KVR_EXTENSION_OF(BuildPaths, "KVRPocket")
KVR_EXTENSION_OF(BuildPaths, "KVRUserFeature")
KVR_BOA_ENTRY(KVRIBuildPath, BuildPaths)
