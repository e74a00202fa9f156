// A container of a document: its member features in creation order. The containers of a
// part document answer KVRIPrtContainer with the document's part feature.
#pragma once

#include "feature/Feature.h"
#include "feature/KVRIContainer.h"
#include "feature/KVRILinkableObject.h"
#include "feature/KVRIPrtContainer.h"

namespace kvrhost {

class KVR_EXPORT Container : public ModelObject,
                             public KVRIPrtContainer,
                             public KVRIContainer,
                             public KVRILinkableObject {
  KVR_DECLARE_CLASS(Container, ModelObject, KVRIPrtContainer, KVRIContainer, KVRILinkableObject)
public:
  explicit Container(std::string iName, std::string iLateType = "KVRSpecContainer");
  ~Container() override;

  const std::string& Name() const { return _name; }
  Document* GetDocument() const;
  void SetDocument(Document* iDocument);
  // Holds the feature and makes this its container.
  void AddMember(Feature* iFeature);
  std::vector<Feature*> Members() const;

  // KVRIPrtContainer
  HRESULT GetPart(KVRISpecObject** oPart) override;
  // The factory of the geometric container that the document's TTRS container holds.
  HRESULT GetGeometricFactory(KVRGeoFactory** oFactory) override;

  // KVRIContainer
  HRESULT ListMembersHere(const char* iInterfaceName, KVRIUnknownList** oList) override;

  // KVRILinkableObject: its document.
  KVRDocument* GetLinkDocument() override;

private:
  std::string _name;
  KVRBaseUnknown_WR _document;
  std::vector<KVRBaseUnknown_var> _members;
};

} // namespace kvrhost
