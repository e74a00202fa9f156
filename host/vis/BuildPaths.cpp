#include "vis/BuildPaths.h"

#include "feature/Document.h"
#include "feature/Feature.h"
#include "feature/Container.h"
#include "geometry/BRepAccess.h"
#include "geometry/BRepFeature.h"
#include "geometry/ShapeFeature.h"
#include "om/KVRRegistration.h"
#include "product/Product.h"
#include "product/ProductInstance.h"
#include "ttrs/RGE.h"
#include "vis/KVRPathElement.h"

#include <algorithm>

namespace kvrhost {

namespace {

// The shape feature of the document that produced the face, or null.
Feature* ProducerOf(Document* iDocument, Cell* iCell) {
  Container* container = iDocument ? iDocument->RootContainer() : nullptr;
  if (!container)
    return nullptr;
  for (Feature* member : container->Members())
    if (auto* shape = dynamic_cast<ShapeFeature*>(member))
      for (Face* face : shape->Faces())
        if (static_cast<Cell*>(face) == iCell)
          return shape;
  return nullptr;
}

// The instances from iFrom down to an instance of iTarget (depth first, in creation order);
// false when iTarget is not placed below iFrom.
bool InstanceChain(Product* iFrom, Product* iTarget, std::vector<KVRBaseUnknown*>& oChain,
                   int iDepth = 0) {
  // A stored assembly may hold itself: such a loop places nothing.
  if (!iFrom || !iTarget || iDepth > 64)
    return false;
  for (ProductInstance* instance : iFrom->Instances()) {
    oChain.push_back(static_cast<ModelObject*>(instance));
    if (instance->Reference() == iTarget ||
        InstanceChain(instance->Reference(), iTarget, oChain, iDepth + 1))
      return true;
    oChain.pop_back();
  }
  return false;
}

// The root product of the document of the path's top (a part feature), or null.
Product* ProductOfTop(const std::vector<KVRBaseUnknown*>& iOwn) {
  auto* top = iOwn.empty() ? nullptr : dynamic_cast<Feature*>(iOwn.front());
  Document* document = top ? top->GetDocument() : nullptr;
  return document ? dynamic_cast<Product*>(document->RootProduct()) : nullptr;
}

} // namespace

std::vector<KVRBaseUnknown*> BuildPaths::OwnPath(KVRBaseUnknown* iObject) {
  // A product is a path of its own.
  if (auto* product = dynamic_cast<Product*>(iObject))
    return {static_cast<ModelObject*>(product)};
  // An RGE is picked where its support is: a B-rep feature below the feature it was taken
  // from, a face below the shape feature that produced it (or the part), any other support
  // where it lies itself.
  if (auto* rge = dynamic_cast<RGE*>(iObject)) {
    KVRBaseUnknown_var support;
    if (FAILED(rge->GetSupport(support)) || !support)
      return {};
    KVRBaseUnknown* object = support->GetImpl();
    if (auto* brep = dynamic_cast<BRepFeature*>(object)) {
      Cell* cell = brep->FeaturizedCell();
      KVRBaseUnknown* from = brep->SupportFeature();
      KVRBaseUnknown* feature = from ? from->GetImpl() : nullptr;
      if (!cell || !feature)
        return {};
      std::vector<KVRBaseUnknown*> path = OwnPath(feature);
      path.push_back(static_cast<ModelObject*>(cell));
      return path;
    }
    if (Cell* cell = Cell::Of(object)) {
      Document* document = rge->GetDocument();
      Feature* producer = ProducerOf(document, cell);
      Feature* part = document ? document->PartFeature() : nullptr;
      std::vector<KVRBaseUnknown*> path =
          producer ? OwnPath(producer)
                   : part ? std::vector<KVRBaseUnknown*>{static_cast<ModelObject*>(part)}
                          : std::vector<KVRBaseUnknown*>{};
      path.push_back(static_cast<ModelObject*>(cell));
      return path;
    }
    return OwnPath(object);
  }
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
  // The features between the part and this one (a body feature above its shape features),
  // when its fathers lead to the part.
  std::vector<KVRBaseUnknown*> between;
  Feature* father = feature->Father();
  for (; father && father != part; father = father->Father()) {
    // A stored model's father chain may loop: such a chain does not lead to the part.
    if (std::find(between.begin(), between.end(), static_cast<ModelObject*>(father)) !=
        between.end())
      break;
    between.insert(between.begin(), static_cast<ModelObject*>(father));
  }
  std::vector<KVRBaseUnknown*> path{static_cast<ModelObject*>(part)};
  if (father == part)
    path.insert(path.end(), between.begin(), between.end());
  path.push_back(static_cast<ModelObject*>(feature));
  return path;
}

HRESULT BuildPaths::ExtractPathElement(KVRPathElement* iContext, KVRPathElement** oPath) {
  if (!oPath)
    return E_INVALIDARG;
  *oPath = nullptr;
  std::vector<KVRBaseUnknown*> own = OwnPath(GetImpl());
  if (own.empty())
    return E_FAIL;
  KVRPathElement_var path;
  // An empty context is no context.
  if (iContext && iContext->GetSize() == 0)
    iContext = nullptr;
  if (iContext) {
    iContext->InitToLeafElement();
    KVRBaseUnknown* leaf = iContext->NextFatherElement();
    KVRBaseUnknown* leafObject = leaf ? leaf->GetImpl() : nullptr;
    auto below = std::find(own.begin(), own.end(), leafObject);
    // Below a product, the object lies under the instances that place its part there.
    std::vector<KVRBaseUnknown*> chain;
    if (below == own.end() &&
        InstanceChain(dynamic_cast<Product*>(leafObject), ProductOfTop(own), chain)) {
      path.Attach(iContext->Clone());
      path->InitToLeafElement();
      path->NextFatherElement();
      for (KVRBaseUnknown* element : chain)
        path->AddChildElement(element);
      for (KVRBaseUnknown* element : own)
        path->AddChildElement(element);
      *oPath = path.get();
      (*oPath)->AddRef();
      return S_OK;
    }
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
KVR_EXTENSION_OF(BuildPaths, "KVRMmrRGE")
KVR_EXTENSION_OF(BuildPaths, "KVRPrdProduct")
KVR_BOA_ENTRY(KVRIBuildPath, BuildPaths)
