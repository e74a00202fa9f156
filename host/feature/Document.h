// A document of the session: a part ("KVRPart"), a product ("KVRProduct"), a process
// ("KVRProcess") or an older "model" document. It holds its containers by name, its root
// product and, for a part, its part feature.
#pragma once

#include "feature/Container.h"

#include <string>
#include <vector>

namespace kvrhost {

class KVR_EXPORT Document : public ModelObject {
  KVR_DECLARE_CLASS(Document, ModelObject)
public:
  // iKind is the document's late type: "KVRPart", "KVRProduct", "KVRProcess" or "model".
  Document(std::string iKind, std::string iName);
  ~Document() override;

  const std::string& Name() const { return _name; }
  bool IsPart() const { return LateType() == "KVRPart"; }

  // Holds the container and makes this its document.
  void AddContainer(Container* iContainer);
  Container* FindContainer(const std::string& iName) const;
  std::vector<Container*> Containers() const;

  // The document's root product (a part's product), or null.
  KVRBaseUnknown* RootProduct() const { return _rootProduct.get(); }
  void SetRootProduct(KVRBaseUnknown* iProduct) { _rootProduct = iProduct; }
  // The part feature of a part document, or null.
  Feature* PartFeature() const { return dynamic_cast<Feature*>(_partFeature.get()); }
  void SetPartFeature(Feature* iPart) { _partFeature = static_cast<KVRBaseUnknown*>(iPart); }

private:
  std::string _name;
  std::vector<KVRBaseUnknown_var> _containers;
  KVRBaseUnknown_var _rootProduct;
  KVRBaseUnknown_var _partFeature;
};

} // namespace kvrhost
