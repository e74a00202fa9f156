/*
 * Keeps the ordered product list of a process, creates product documents in the current session
 * and lists a document's roots. New wires document and root product together before the session
 * receives them, and DocumentRoots later reads that root back from the document it extends.
 */
#include "product/ProcessContainer.h"

#include "feature/Document.h"
#include "fixture/CallLog.h"
#include "fixture/Session.h"
#include "om/KVRRegistration.h"
#include "product/KVRDocumentServices.h"
#include "product/Product.h"

#include <algorithm>
#include <cstring>

namespace kvrhost {

ProcessContainer::ProcessContainer() : Container("KVRJHVProcessCont", "KVRJHVProcessContainer") {}

HRESULT ProcessContainer::AddProduct(KVRBaseUnknown* iRoot) {
  if (!iRoot || !dynamic_cast<Product*>(iRoot->GetImpl()))
    return E_FAIL;
  // Duplicates are not filtered: a product added twice is listed twice, and one RemoveProduct
  // takes out only the first entry.
  _products.emplace_back(iRoot->GetImpl());
  return S_OK;
}

// The list is a separate one, so appending to it does not change the container; with no products
// it is empty, not null.
KVRListValKVRBaseUnknown_var* ProcessContainer::GetProductList() {
  auto* list = new KVRListValKVRBaseUnknown_var;
  for (const KVRBaseUnknown_var& product : _products)
    list->Append(product);
  return list;
}

HRESULT ProcessContainer::RemoveProduct(KVRBaseUnknown* iProduct) {
  // A null argument matches no entry and so ends in E_FAIL.
  auto found = std::find_if(_products.begin(), _products.end(), [&](const KVRBaseUnknown_var& p) {
    return iProduct && p.get() == iProduct->GetImpl();
  });
  if (found == _products.end())
    return E_FAIL;
  _products.erase(found);
  return S_OK;
}

// The roots of a product document: its root product.
class KVR_EXPORT DocumentRoots : public KVRIDocRoots {
  KVR_DECLARE_CLASS(DocumentRoots, KVRBaseUnknown, KVRIDocRoots)
public:
  KVRListValKVRBaseUnknown_var* GiveDocRoots() override {
    auto* document = dynamic_cast<Document*>(GetImpl());
    auto* list = new KVRListValKVRBaseUnknown_var;
    // A document without a root product gives an empty list rather than null.
    if (document && document->RootProduct())
      list->Append(KVRBaseUnknown_var(document->RootProduct()));
    return list;
  }
};

} // namespace kvrhost

HRESULT KVRDocumentServices::New(const char* iType, KVRDocument*& oDocument) {
  oDocument = nullptr;
  kvrhost::Session* session = kvrhost::Session::Current();
  // The type must match exactly, case included, and a session must be current, as it is what keeps
  // the document.
  if (!iType || std::strcmp(iType, "Product") != 0 || !session)
    return E_FAIL;
  // Counted only after the checks, so failed calls use up no number. The first document is
  // "Product1.KVRProduct", with root product "Product1".
  static int made = 0;
  const std::string name = "Product" + std::to_string(++made);
  // Both holders drop the creation references on return, so the document must be in the session
  // and the product in the document by then. oDocument carries no reference of its own.
  KVRBaseUnknown_var documentHolder;
  auto* document = new kvrhost::Document("KVRProduct", name + ".KVRProduct");
  documentHolder.Attach(static_cast<KVRBaseUnknown*>(document));
  KVRBaseUnknown_var productHolder;
  auto* product = new kvrhost::Product(name);
  productHolder.Attach(static_cast<KVRBaseUnknown*>(static_cast<kvrhost::Feature*>(product)));
  product->SetOwnerDocument(document);
  document->SetRootProduct(product);
  session->Documents().Add(document);
  oDocument = document;
  return S_OK;
}

using kvrhost::DocumentRoots;
using kvrhost::ProcessContainer;
// DocumentRoots extends "KVRProduct", the type string New gives its documents; change one and the
// other must follow, or those documents no longer answer KVRIDocRoots.
KVR_IMPLEMENT_CLASS(ProcessContainer, Implementation, "KVRJHVProcessContainer")
KVR_IMPLEMENT_CLASS(DocumentRoots, DataExtension, "KVRProduct")
KVR_BOA_ENTRY(KVRIDocRoots, DocumentRoots)
