// The cluster services (component 46): where an element of the annotation model lives (part,
// product, process, light model or a cluster of an assembly) and how its annotation set and
// annotation container are reached. Stateless; every method works from its arguments alone.
#pragma once

#include "product/KVRIProduct.h"
#include "services/KVRIQDMClusterServices.h"

class KVRISpecObject;

class KVR_EXPORT KVRTPSClusterServices : public KVRIQDMClusterServices {
  KVR_DECLARE_CLASS(KVRTPSClusterServices, KVRBaseUnknown, KVRIQDMClusterServices)
public:
  KVRTPSClusterServices();
  ~KVRTPSClusterServices() override;

  HRESULT ProdHasACluster(KVRIProduct* iProduct, unsigned char& oHasCluster,
                          KVRIOmiCluster** oCluster) override;
  HRESULT KindOfContext(KVRIProduct* iProduct, KVRQDMDocCtxType& oKind) override;
  HRESULT InWhichDoc(KVRBaseUnknown* iElement, KVRQDMDocCtxType& oKind) override;
  HRESULT GetClusterFromElement(KVRBaseUnknown* iElement, KVRIOmiCluster** oCluster) override;
  HRESULT GetClusterSetFromElement(KVRBaseUnknown* iElement, KVRIOmiSet** oSet) override;
  HRESULT AreWeInClusterMode(KVRIProduct* iProduct, unsigned char& oClusterMode) override;
  HRESULT GetTPSSetFromElement(KVRBaseUnknown* iElement, KVRIQDMSet** oSet) override;
  HRESULT GetTolContFromElement(KVRBaseUnknown* iElement, KVRIContainer** oContainer) override;
  HRESULT GetRootDoc(KVRBaseUnknown* iElement, KVRDocument*& oDocument) override;
  HRESULT IsAnQYLPart(KVRIProduct* iProduct, unsigned char& oIsQYL) override;
  HRESULT IsAnOKBPart(KVRBaseUnknown* iElement, unsigned char& oIsOKB,
                      KVRUnicodeString& ioText) override;
  KVRPathElement* AddLinkInClusterCtx(KVRPathElement* iPath, KVRIPrdPointing*& oPointing,
                                      KVRIProduct*& ioProduct,
                                      KVRBaseUnknown*& oLinkObject) override;

private:
  // The container of an element: the element itself as a container, else the container of the
  // element as a feature.
  HRESULT GetCont(KVRBaseUnknown* iElement, KVRIContainer** oContainer);
  // True when iCandidate is one of the fathers of iFeature (iFeature itself excluded).
  bool IsHeMyAncestor(KVRISpecObject* iFeature, KVRISpecObject* iCandidate);
  // The first instance at any depth below iRoot that has iOwner among its fathers and is named
  // iName, as a product in oInstance; E_FAIL and a null handler when there is none.
  HRESULT SearchInstance(KVRIProduct* iRoot, KVRIProduct* iOwner, const KVRUnicodeString& iName,
                         KVRIProduct_var& oInstance);
};
