// The component collection of products (an extension of the product's late type): a new part
// component is a part document of the session, made as the builder makes one, and an instance
// of its root product under the product.
#include "product/ORVEXProducts.h"

#include "feature/Document.h"
#include "feature/PartContainer.h"
#include "feature/PartFeature.h"
#include "fixture/Session.h"
#include "om/KVRRegistration.h"
#include "product/Product.h"
#include "product/ProductInstance.h"

#include <cwchar>

namespace kvrhost {

class KVR_EXPORT ProductComponents : public ORVEXProducts {
  KVR_DECLARE_CLASS(ProductComponents, KVRBaseUnknown, ORVEXProducts)
public:
  // The output is nulled first, and the arguments, the father and the session are checked before
  // any object is made, so a refused call changes neither the session nor the product. The type
  // must be exactly "Part", case included.
  HRESULT AddComponent(const wchar_t* iType, const wchar_t* iName,
                       KVRIProduct** oComponent) override {
    if (!oComponent)
      return E_FAIL;
    *oComponent = nullptr;
    auto* father = dynamic_cast<Product*>(GetImpl());
    Session* session = Session::Current();
    if (!father || father->IsNull() || !iType || !iName || std::wcscmp(iType, L"Part") != 0 ||
        !session)
      return E_FAIL;
    KVRUnicodeString wide;
    wide.BuildFromWChar(iName);
    const std::string name = wide.ConvertToUTF8();
    KVRBaseUnknown_var documentHolder;
    // One name serves throughout: "Bolt" gives the document "Bolt.KVRPart", and a part, a product
    // and an instance all named "Bolt".
    auto* document = new Document("KVRPart", name + ".KVRPart");
    // Each new object goes into a holder at once, so that leaving early does not leak it.
    documentHolder.Attach(static_cast<KVRBaseUnknown*>(document));
    KVRBaseUnknown_var containerHolder;
    auto* container = new PartContainer;
    containerHolder.Attach(static_cast<KVRBaseUnknown*>(static_cast<ModelObject*>(container)));
    document->SetRootContainer(container);
    KVRBaseUnknown_var partHolder;
    auto* part = new PartFeature(name);
    partHolder.Attach(static_cast<KVRBaseUnknown*>(static_cast<Feature*>(part)));
    container->AddMember(part);
    document->SetPartFeature(part);
    KVRBaseUnknown_var productHolder;
    auto* product = new Product(name);
    productHolder.Attach(static_cast<KVRBaseUnknown*>(static_cast<Feature*>(product)));
    // The product's pointer back to its document is weak, so this link does not keep the document
    // alive.
    product->SetOwnerDocument(document);
    document->SetRootProduct(product);
    // The instance added next points to its reference weakly, so the father does not keep the new
    // product alive; the document is given to the session before the local holders let go.
    session->Documents().Add(document);
    ProductInstance* instance = father->AddInstance(product, name);
    if (!instance)
      return E_FAIL;
    // The caller gets the new instance, not its reference product, with a reference to release.
    return instance->QueryInterface(KVRIProduct::ClassIID, reinterpret_cast<void**>(oComponent));
  }
};

} // namespace kvrhost

using kvrhost::ProductComponents;
KVR_IMPLEMENT_CLASS(ProductComponents, DataExtension, "KVRPrdProduct")
KVR_BOA_ENTRY(ORVEXProducts, ProductComponents)
