/*
 * Keeps the structure of a reference product: a walk goes from a product to its instances, from an
 * instance to its reference, and on into that product's instances. InstancesBelow does this walk;
 * ChildrenList filters its result by interface, and InstanceUnder searches it for this reference.
 * Instances, connectors and extensions are held in vectors that this code appends to, while the
 * owner document and the cluster plug are weak pointers that may come back null. The raw pointers
 * given out carry no reference for the caller.
 */
#include "product/Product.h"

#include "feature/Cluster.h"
#include "feature/Document.h"
#include "feature/HandOut.h"
#include "om/KVRRegistration.h"
#include "product/ProductInstance.h"

#include <algorithm>

namespace kvrhost {

Product::Product(std::string iPartNumber) : Feature("KVRPrdProduct", std::move(iPartNumber)) {}

Product::~Product() = default;

Document* Product::OwnerDocument() const {
  return dynamic_cast<Document*>(_document.Get());
}

void Product::SetOwnerDocument(Document* iDocument) {
  _document = static_cast<KVRBaseUnknown*>(iDocument);
}

// The pointer returned is borrowed: it stays good through the entry in _instances, and the caller
// has nothing to release.
ProductInstance* Product::AddInstance(Product* iReference, const std::string& iName) {
  auto* instance = new ProductInstance(iReference, this, iName);
  instance->SetFather(this);
  KVRBaseUnknown_var holder;
  holder.Attach(static_cast<KVRBaseUnknown*>(instance));
  _instances.push_back(holder); // the product holds it
  return instance;
}

void Product::AddConnector(Feature* iConnector) {
  if (iConnector)
    _connectors.push_back(MakeBaseUnknownVar(static_cast<KVRBaseUnknown*>(iConnector)));
}

// Leaves out connectors whose IsNull answers true, so the result can be shorter than what the
// product holds.
std::vector<Feature*> Product::Connectors() const {
  std::vector<Feature*> connectors;
  for (const KVRBaseUnknown_var& connector : _connectors)
    if (auto* feature = dynamic_cast<Feature*>(connector.get()); feature && !feature->IsNull())
      connectors.push_back(feature);
  return connectors;
}

// InstancesBelow uses these pointers without a null test, which relies on AddInstance being the
// one place that fills _instances. IsNull is not tested here, so callers that care must do it.
std::vector<ProductInstance*> Product::Instances() const {
  std::vector<ProductInstance*> instances;
  for (const KVRBaseUnknown_var& instance : _instances)
    instances.push_back(dynamic_cast<ProductInstance*>(instance.get()));
  return instances;
}

std::vector<ProductInstance*> Product::InstancesBelow(bool iAllLevels) const {
  std::vector<ProductInstance*> instances;
  // The references on the path from this product down to the current one, not all those seen so
  // far. If A holds b1 and b2, both of B, and B holds c1, the result is b1, c1, b2, c1: the same
  // pointer can occur twice.
  std::vector<const Product*> entered{this};
  // Depth first: each instance, then what its reference holds.
  auto collect = [&](const Product* iProduct, auto& iSelf) -> void {
    for (ProductInstance* instance : iProduct->Instances()) {
      instances.push_back(instance);
      const Product* reference = instance->Reference();
      // The instance is already in the result at this point; what is skipped is going into its
      // reference. This ends the recursion when a product contains itself at some depth.
      if (!iAllLevels || !reference ||
          std::find(entered.begin(), entered.end(), reference) != entered.end())
        continue;
      entered.push_back(reference);
      iSelf(reference, iSelf);
      // Taking the reference off again lets a sibling instance of the same product be entered too.
      entered.pop_back();
    }
  };
  collect(this, collect);
  return instances;
}

KVRListValKVRBaseUnknown_var* Product::ChildrenList(bool iAllLevels,
                                                    const char* iInterfaceName) const {
  if (!iInterfaceName)
    return nullptr;
  const IID named = kvrom_detail::IIDFromName(iInterfaceName);
  auto* list = new KVRListValKVRBaseUnknown_var;
  for (ProductInstance* instance : InstancesBelow(iAllLevels))
    if (!instance->IsNull() &&
        (instance->IsAKindOf(iInterfaceName) || instance->ResolveInterface(named)))
      list->Append(KVRBaseUnknown_var(static_cast<KVRIProduct*>(instance)));
  // An empty result becomes null, so callers need one test for both "no match" and "no interface
  // name".
  if (list->Size() == 0) {
    delete list;
    return nullptr;
  }
  return list;
}

// The father may be a product or an instance, since GetReferenceProduct brings both to the
// reference product whose tree is searched.
KVRIProduct_var Product::InstanceUnder(KVRIProduct* iFather) {
  KVRIProduct_var fatherReference;
  if (!iFather || FAILED(iFather->GetReferenceProduct(fatherReference.OutTyped())))
    return KVRIProduct_var();
  auto* father = dynamic_cast<Product*>(fatherReference->GetImpl());
  if (!father)
    return KVRIProduct_var();
  // The first match in depth-first order wins, so a deep instance under an early sibling comes
  // before a direct one added later.
  for (ProductInstance* instance : father->InstancesBelow(true))
    if (instance->Reference() == this && !instance->IsNull())
      return KVRIProduct_var(static_cast<KVRIProduct*>(instance));
  return KVRIProduct_var();
}

HRESULT Product::GetReferenceProduct(KVRIProduct** oReference) {
  return HandOutHeld(this, oReference);
}

HRESULT Product::GetProductName(KVRUnicodeString& oName) {
  oName = Name();
  return S_OK;
}

KVRIProduct_var Product::GetReferenceProductHandler() {
  return KVRIProduct_var(static_cast<KVRIProduct*>(this));
}

KVRListValKVRBaseUnknown_var* Product::GetAllChildren(const char* iInterfaceName) {
  return ChildrenList(true, iInterfaceName);
}

KVRListValKVRBaseUnknown_var* Product::GetChildren(const char* iInterfaceName) {
  return ChildrenList(false, iInterfaceName);
}

KVRIProduct_var Product::FindInstance(const KVRIProduct_var& iFather) {
  return InstanceUnder(iFather);
}

ClusterPlug* Product::ClusterPlugObject() const {
  return dynamic_cast<ClusterPlug*>(_clusterPlug.Get());
}

void Product::SetClusterPlug(ClusterPlug* iPlug) {
  _clusterPlug = static_cast<KVRBaseUnknown*>(iPlug);
}

// The base class is asked first; the owner document is the fallback, and is null when none was set
// or it is gone.
KVRDocument* Product::GetLinkDocument() {
  if (KVRDocument* document = Feature::GetLinkDocument())
    return document;
  return OwnerDocument();
}

void Product::AddExtension(Feature* iExtension) {
  if (iExtension)
    _extensions.emplace_back(static_cast<KVRBaseUnknown*>(iExtension));
}

std::vector<Feature*> Product::Extensions() const {
  std::vector<Feature*> features;
  for (const KVRBaseUnknown_var& extension : _extensions)
    if (auto* feature = dynamic_cast<Feature*>(extension.get()))
      features.push_back(feature);
  return features;
}

// A missing output pointer gives E_INVALIDARG; a null or unknown name gives E_FAIL with the output
// set to null. Among extensions of the same name the one added first is found.
HRESULT Product::QueryExtension(const char* iName, KVRBaseUnknown** oExtension) {
  if (!oExtension)
    return E_INVALIDARG;
  *oExtension = nullptr;
  if (!iName)
    return E_FAIL;
  for (const KVRBaseUnknown_var& extension : _extensions) {
    auto* feature = dynamic_cast<Feature*>(extension.get());
    if (feature && feature->Name() == KVRUnicodeString(iName))
      return HandOutHeld(extension.get(), oExtension);
  }
  return E_FAIL;
}

} // namespace kvrhost

using kvrhost::Product;
KVR_IMPLEMENT_CLASS(Product, Implementation, "KVRPrdProduct")
