// Where an element of the annotation model lives (part, product, process, light model or a
// cluster of an assembly) and how its annotation set and annotation container are reached.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVRDocument;
class KVRIContainer;
class KVRIOmiCluster;
class KVRIOmiSet;
class KVRIPrdPointing;
class KVRIProduct;
class KVRIQDMSet;
class KVRPathElement;

// The kind of document context of an element or a product.
enum KVRQDMDocCtxType : int {
  KVRQDMDocCtxNone = 0,
  KVRQDMDocCtxPart = 1,
  // A product document; also a light annotation set outside any container.
  KVRQDMDocCtxProduct = 2,
  KVRQDMDocCtxProcess = 3,
  // Callers treat it like a part; never produced by the cluster services.
  KVRQDMDocCtxPartOther = 4,
  // A product with a cluster, or an element of a TTRS container of a cluster set.
  KVRQDMDocCtxCluster = 5,
  // Callers treat it like a process; never produced by the cluster services.
  KVRQDMDocCtxProcessOther = 6,
  KVRQDMDocCtxModel = 7,
  // A part that carries an assembly annotation set, or a part of the applicative container
  // "KVRQylOKBCont".
  KVRQDMDocCtxAssemblyPart = 10
};

class KVR_EXPORT KVRIQDMClusterServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMClusterServices, KVRBaseUnknown)
public:
  // position 1
  virtual HRESULT ProdHasACluster(KVRIProduct* iProduct, unsigned char& oHasCluster,
                                  KVRIOmiCluster** oCluster) = 0;
  // position 2
  virtual HRESULT KindOfContext(KVRIProduct* iProduct, KVRQDMDocCtxType& oKind) = 0;
  // position 3
  virtual HRESULT InWhichDoc(KVRBaseUnknown* iElement, KVRQDMDocCtxType& oKind) = 0;
  // position 4
  virtual HRESULT GetClusterFromElement(KVRBaseUnknown* iElement, KVRIOmiCluster** oCluster) = 0;
  // position 5
  virtual HRESULT GetClusterSetFromElement(KVRBaseUnknown* iElement, KVRIOmiSet** oSet) = 0;
  // position 6
  virtual HRESULT AreWeInClusterMode(KVRIProduct* iProduct, unsigned char& oClusterMode) = 0;
  // position 7
  virtual HRESULT GetTPSSetFromElement(KVRBaseUnknown* iElement, KVRIQDMSet** oSet) = 0;
  // position 8
  virtual HRESULT GetTolContFromElement(KVRBaseUnknown* iElement, KVRIContainer** oContainer) = 0;
  // position 9: the document is not reference counted.
  virtual HRESULT GetRootDoc(KVRBaseUnknown* iElement, KVRDocument*& oDocument) = 0;
  // position 10
  virtual HRESULT IsAnQYLPart(KVRIProduct* iProduct, unsigned char& oIsQYL) = 0;
  // position 11
  virtual HRESULT IsAnOKBPart(KVRBaseUnknown* iElement, unsigned char& oIsOKB,
                              KVRUnicodeString& ioText) = 0;
  // position 12: a pointing object on ioProduct's annotation object into oPointing, which
  // takes the place of the path's leaf father in the path, and the link object of the path's
  // geometry through the product's instance into oLinkObject (previous outputs released when
  // replaced). Answers iPath with one reference for the caller; null for a null path.
  virtual KVRPathElement* AddLinkInClusterCtx(KVRPathElement* iPath, KVRIPrdPointing*& oPointing,
                                              KVRIProduct*& ioProduct,
                                              KVRBaseUnknown*& oLinkObject) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMClusterServices);
