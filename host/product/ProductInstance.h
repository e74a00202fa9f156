// An instance of a reference product inside a father product, which is also its father as a
// feature. It can be hidden.
#pragma once

#include "feature/Feature.h"
#include "feature/HandOut.h"
#include "product/KVRIMovable.h"
#include "product/KVRIProduct.h"
#include "product/KVRIUIActivate.h"

namespace kvrhost {

class Product;

// One object that is at once a feature, a product, movable and able to be activated in the
// interface. Its children live in the reference, so all instances of one product show the same
// ones.
class KVR_EXPORT ProductInstance : public Feature,
                                   public KVRIProduct,
                                   public KVRIMovable,
                                   public KVRIUIActivate {
  KVR_DECLARE_CLASS(ProductInstance, Feature, KVRIProduct, KVRIMovable, KVRIUIActivate)
public:
  ProductInstance(Product* iReference, Product* iFather, const std::string& iName);

  Product* Reference() const;
  Product* FatherProduct() const;
  bool Hidden() const { return _hidden; }
  // Just records the flag: Product::InstancesBelow and ProductNavigation::GetChildren do not look
  // at it, and a hidden instance is still listed.
  void SetHidden(bool iHidden) { _hidden = iHidden; }
  // GetPosition and GetAbsPosition both return the value stored here.
  void SetPosition(const KVRMathTransformation& iPosition) { _position = iPosition; }
  HRESULT GetPosition(KVRMathTransformation& oPosition) override {
    oPosition = _position;
    return S_OK;
  }
  HRESULT GetAbsPosition(KVRMathTransformation& oPosition) override;

  HRESULT GetReferenceProduct(KVRIProduct** oReference) override;
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT GetProductName(KVRUnicodeString& oName) override;
  KVRIProduct_var GetReferenceProductHandler() override;
  // Gives the instance itself as the feature, not its reference; the product argument is ignored.
  HRESULT GetProductFeature(KVRIProduct*, KVRBaseUnknown** oFeature) override {
    return HandOutHeld(static_cast<Feature*>(this), oFeature);
  }
  // The children of an instance are those of its reference.
  KVRListValKVRBaseUnknown_var* GetAllChildren(const char* iInterfaceName) override;
  KVRListValKVRBaseUnknown_var* GetChildren(const char* iInterfaceName) override;
  HRESULT GetStructureState(int* oState) override {
    if (!oState)
      return E_INVALIDARG;
    *oState = _structureState;
    return S_OK;
  }
  // The state belongs to this instance and is separate from that of its reference product. Any
  // value is stored as it comes, and the second argument is ignored.
  HRESULT SetStructureState(int iState, int) override {
    _structureState = iState;
    return S_OK;
  }
  KVRIProduct_var FindInstance(const KVRIProduct_var& iFather) override;

private:
  // Weak, so that an instance does not keep its reference alive and products that contain each
  // other form no ownership cycle.
  KVRBaseUnknown_WR _reference;
  // Weak because the father holds the instance; a strong pointer back would keep both alive.
  KVRBaseUnknown_WR _fatherProduct;
  bool _hidden = false;
  KVRMathTransformation _position;
  int _structureState = 0;
};

} // namespace kvrhost
