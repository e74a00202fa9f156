/*
 * Answers the product interface for one placed use of a reference product. The name and position
 * are the instance's own, while questions about children and searches are passed on to the
 * reference, which does the walk. Both the reference and the father are weak pointers, so they are
 * resolved again on each call and may come back null.
 */
#include "product/ProductInstance.h"

#include "feature/HandOut.h"
#include "om/KVRRegistration.h"
#include "product/Product.h"

namespace kvrhost {

// This does not enter the instance in the father's list or set its feature father;
// Product::AddInstance does both.
ProductInstance::ProductInstance(Product* iReference, Product* iFather, const std::string& iName)
    : Feature("KVRPrdInstance", iName), _reference(static_cast<KVRBaseUnknown*>(iReference)),
      _fatherProduct(static_cast<KVRBaseUnknown*>(iFather)) {}

Product* ProductInstance::Reference() const {
  return dynamic_cast<Product*>(_reference.Get());
}

Product* ProductInstance::FatherProduct() const {
  return dynamic_cast<Product*>(_fatherProduct.Get());
}

HRESULT ProductInstance::GetReferenceProduct(KVRIProduct** oReference) {
  return HandOutHeld(Reference(), oReference);
}

HRESULT ProductInstance::GetProductName(KVRUnicodeString& oName) {
  oName = Name();
  return S_OK;
}

KVRIProduct_var ProductInstance::GetReferenceProductHandler() {
  return KVRIProduct_var(static_cast<KVRIProduct*>(Reference()));
}

// With the reference gone the answer is null, the same as when no child matches.
KVRListValKVRBaseUnknown_var* ProductInstance::GetAllChildren(const char* iInterfaceName) {
  Product* reference = Reference();
  return reference ? reference->ChildrenList(true, iInterfaceName) : nullptr;
}

KVRListValKVRBaseUnknown_var* ProductInstance::GetChildren(const char* iInterfaceName) {
  Product* reference = Reference();
  return reference ? reference->ChildrenList(false, iInterfaceName) : nullptr;
}

// Searches for the first instance of this instance's reference below iFather, so the result may be
// a different instance of the same product.
KVRIProduct_var ProductInstance::FindInstance(const KVRIProduct_var& iFather) {
  Product* reference = Reference();
  return reference ? reference->InstanceUnder(iFather) : KVRIProduct_var();
}

} // namespace kvrhost

using kvrhost::ProductInstance;
KVR_IMPLEMENT_CLASS(ProductInstance, Implementation, "KVRPrdInstance")

namespace kvrhost {

// A reference product is not placed by itself in this model, so an instance's absolute
// position is its place in its father product.
HRESULT ProductInstance::GetAbsPosition(KVRMathTransformation& oPosition) {
  oPosition = _position;
  return S_OK;
}

} // namespace kvrhost
