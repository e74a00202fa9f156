// A reference product: the root product of a part or product document, with its instances
// of other reference products in order.
#pragma once

#include "feature/Feature.h"
#include "feature/HandOut.h"
#include "feature/KVRIOsmExtendable.h"
#include "product/KVRIProduct.h"

namespace kvrhost {

class ProductInstance;

class ClusterPlug;

class KVR_EXPORT Product : public Feature, public KVRIProduct, public KVRIOsmExtendable {
  KVR_DECLARE_CLASS(Product, Feature, KVRIProduct, KVRIOsmExtendable)
public:
  explicit Product(std::string iPartNumber);
  ~Product() override;

  // The document whose root product this is.
  Document* OwnerDocument() const;
  void SetOwnerDocument(Document* iDocument);
  // A new instance of iReference under this product.
  ProductInstance* AddInstance(Product* iReference, const std::string& iName);
  std::vector<ProductInstance*> Instances() const;
  // The instances below this product, depth first in creation order (every depth when
  // iAllLevels, else the direct ones); a reference met again on the way down is not entered.
  std::vector<ProductInstance*> InstancesBelow(bool iAllLevels) const;
  // Those of them that answer the interface named iInterfaceName, in a new list; null when none.
  KVRListValKVRBaseUnknown_var* ChildrenList(bool iAllLevels, const char* iInterfaceName) const;
  // The first instance of this reference below iFather (every depth), or null.
  KVRIProduct_var InstanceUnder(KVRIProduct* iFather);

  HRESULT GetReferenceProduct(KVRIProduct** oReference) override;
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT GetProductName(KVRUnicodeString& oName) override;
  KVRIProduct_var GetReferenceProductHandler() override;
  HRESULT GetProductFeature(KVRIProduct*, KVRBaseUnknown** oFeature) override {
    return HandOutHeld(static_cast<Feature*>(this), oFeature);
  }
  KVRListValKVRBaseUnknown_var* GetAllChildren(const char* iInterfaceName) override;
  KVRListValKVRBaseUnknown_var* GetChildren(const char* iInterfaceName) override;
  HRESULT GetStructureState(int* oState) override {
    if (!oState)
      return E_INVALIDARG;
    *oState = _structureState;
    return S_OK;
  }
  HRESULT SetStructureState(int iState, int) override {
    _structureState = iState;
    return S_OK;
  }
  KVRIProduct_var FindInstance(const KVRIProduct_var& iFather) override;

  // The plug of a cluster that this product owns, or null.
  ClusterPlug* ClusterPlugObject() const;
  void SetClusterPlug(ClusterPlug* iPlug);
  // Holds the extension, found by its name.
  void AddExtension(Feature* iExtension);
  // The features held with AddExtension, in order.
  std::vector<Feature*> Extensions() const;
  // The connectors the product holds, in creation order.
  void AddConnector(Feature* iConnector);
  std::vector<Feature*> Connectors() const;

  // KVRILinkableObject: a root product lives in the document it is the root of.
  KVRDocument* GetLinkDocument() override;

  // KVRIOsmExtendable
  HRESULT QueryExtension(const char* iName, KVRBaseUnknown** oExtension) override;

private:
  KVRBaseUnknown_WR _document;
  KVRBaseUnknown_WR _clusterPlug;
  std::vector<KVRBaseUnknown_var> _extensions;
  std::vector<KVRBaseUnknown_var> _instances;
  int _structureState = 0;
  std::vector<KVRBaseUnknown_var> _connectors;
};

} // namespace kvrhost
