/*
 * Builds the display reps of products and parts as a tree of bags. BuildRep looks at the kind of
 * object it extends: a part gets its faces and axis systems from AddCellReps, while a product
 * takes in the reps that other objects' own visualisations give through RepOf, so each level asks
 * only for the one below. GiveRep and GetExistingRep both hand their result out through
 * HandOutRep, which sets the reference rule for the caller.
 */
#include "vis/ModelGeoVisu.h"

#include "feature/Document.h"
#include "feature/Container.h"
#include "feature/PartFeature.h"
#include "geometry/AxisSystem.h"
#include "geometry/Cell.h"
#include "om/KVRRegistration.h"
#include "product/Product.h"
#include "product/ProductInstance.h"
#include "ttrs/TTRSContainer.h"

namespace kvrhost {

namespace {

// The caller's pointer is written even when there is no rep, so after E_FAIL it is null and not
// stale. On success the caller owns one reference and must release it.
HRESULT HandOutRep(KVRRep* iRep, KVRRep** oRep) {
  if (!oRep)
    return E_INVALIDARG;
  *oRep = iRep;
  if (!iRep)
    return E_FAIL;
  iRep->AddRef();
  return S_OK;
}

// The rep of an object's own visualisation (no reference), or null.
KVRRep* RepOf(KVRBaseUnknown* iObject) {
  // The reference that GiveRep adds goes with the local handle on return, so the result is to be
  // used at once, while its visualisation still holds the rep.
  KVRI3DGeoVisu_var visu(iObject);
  KVRRep_var rep;
  if (!visu || FAILED(visu->GiveRep(rep.OutTyped())))
    return nullptr;
  return rep.get();
}

void AddCellReps(PartFeature* iPart, KVR3DBagRep& ioBag) {
  TTRSContainer* container = TTRSContainer::Of(iPart->GetDocument());
  if (!container)
    return;
  // The faces come before the axis systems, so a part of six faces and two axis systems has
  // children 0 to 5 for faces, then 6 and 7.
  for (const KVRHandler<Body>& body : container->Geometry().Bodies())
    for (Face* face : body->Faces()) {
      KVRRep_var cell;
      cell.Attach(new KVR3DRep);
      cell->SetModel(static_cast<ModelObject*>(face));
      cell->SetZKBId(face->Number());
      ioBag.AddChild(*cell);
    }
  // Then one rep per axis system of the part, carrying its tag.
  Document* document = iPart->GetDocument();
  Container* root = document ? document->RootContainer() : nullptr;
  for (Feature* member : root ? root->Members() : std::vector<Feature*>{})
    if (auto* axisSystem = dynamic_cast<AxisSystem*>(member)) {
      KVRRep_var rep;
      rep.Attach(new KVR3DRep);
      rep->SetModel(static_cast<ModelObject*>(axisSystem));
      rep->SetZKBId(static_cast<int>(axisSystem->Tag()));
      ioBag.AddChild(*rep);
    }
}

} // namespace

HRESULT ModelGeoVisu::GiveRep(KVRRep** oRep) {
  return HandOutRep(KVRExtIVisu::GiveRep(), oRep);
}

HRESULT ModelGeoVisu::GetExistingRep(KVRRep** oRep) {
  HRESULT hr = HandOutRep(GetRep(), oRep);
  // Here E_FAIL only means that no rep exists yet, which is a valid answer: S_OK with a null rep.
  // A null oRep still gives E_INVALIDARG.
  return hr == E_FAIL ? S_OK : hr;
}

KVRRep* ModelGeoVisu::BuildRep() {
  auto* model = dynamic_cast<ModelObject*>(GetImpl());
  if (!model)
    return nullptr;
  auto* bag = new KVR3DBagRep;
  bag->SetZKBId(static_cast<int>(model->Tag()));
  if (auto* part = dynamic_cast<PartFeature*>(model)) {
    AddCellReps(part, *bag);
    return bag;
  }
  auto* product = dynamic_cast<Product*>(model);
  Document* document = product ? product->OwnerDocument() : nullptr;
  // Both sides are compared as KVRBaseUnknown, the same base of the object. A root product whose
  // document has a part feature returns here, before its instances are looked at.
  if (document && document->RootProduct() == static_cast<KVRBaseUnknown*>(product) &&
      document->PartFeature()) {
    if (KVRRep* part = RepOf(document->PartFeature()))
      bag->AddChild(*part);
    return bag;
  }
  // An instance without a reference, or whose reference gives no rep, is passed over; the bag may
  // thus have fewer children than the product has instances, or none.
  for (ProductInstance* instance : product ? product->Instances() : std::vector<ProductInstance*>{})
    if (Product* reference = instance->Reference())
      if (KVRRep* child = RepOf(static_cast<Feature*>(reference)))
        bag->AddChild(*child);
  return bag;
}

} // namespace kvrhost

using kvrhost::ModelGeoVisu;
KVR_IMPLEMENT_CLASS(ModelGeoVisu, DataExtension, "KVRPrdProduct")
KVR_EXTENSION_OF(ModelGeoVisu, "KVRPrtPart")
KVR_BOA_ENTRY(KVRI3DGeoVisu, ModelGeoVisu)
KVR_BOA_ENTRY(KVRIVisu, ModelGeoVisu)
