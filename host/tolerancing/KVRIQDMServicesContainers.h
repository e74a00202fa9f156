// The annotation-model manager (component 23): current product, product of an object,
// annotation set of a product and annotation container of a document or product.
#pragma once

#include "om/KVRHandler.h"
#include "om/KVRListValKVRBaseUnknown_var.h"

class KVR_EXPORT KVRIQDMServicesContainers : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRIQDMServicesContainers, KVRBaseUnknown,
                             "{D7D71F77-A47B-48D8-B06C-9B61C2793BAB}")
public:
  // position 1: the root product of the current editor's document (an object answering
  // KVRIProduct), with a reference; E_FAIL and null when there is none. iReserved is 0.
  virtual HRESULT GetCurrentProduct(KVRBaseUnknown** oProduct, int iReserved) = 0;
  // position 2: annotation-set creation.
  virtual HRESULT Reserved2() = 0;
  // position 3: the annotation set of a product (or a set given as its own context), with a
  // reference. iKind 1 only finds it (E_FAIL and null when the product has none); iKind 0 makes
  // a missing one, an ISO set of the product's document, unless the fault point SetCreation is
  // set. oFlag may be null; it is written 1 when a set was made.
  virtual HRESULT GetSetOfProduct(KVRBaseUnknown* iProduct, int iKind, KVRBaseUnknown** oSet,
                                  KVRBoolean* oFlag) = 0;
  // position 4: set preparation.
  virtual HRESULT Reserved4() = 0;
  // position 5: the constructed-geometry manager of the context's document, with a reference.
  // iMode 1 only finds it (E_FAIL and null when there is none); iMode 0 makes a missing one.
  // ioFlag (may be null) is handed on by the caller and left as it is.
  virtual HRESULT GetCGManager(KVRBaseUnknown* iContext, int iMode, KVRBaseUnknown** oManager,
                               unsigned char* ioFlag) = 0;
  // positions 6 to 8: other services.
  virtual HRESULT Reserved6() = 0;
  virtual HRESULT Reserved7() = 0;
  virtual HRESULT Reserved8() = 0;
  // position 9: the annotation container of a document, or of the document of a product,
  // with a reference; for a product with a cluster, the annotation object it keeps in its
  // cluster's TTRS container. oFlag may be null; it is written 1 when one was found.
  virtual HRESULT GetAnnotationContainer(KVRBaseUnknown* iDocumentOrProduct,
                                         KVRBaseUnknown** oContainer, KVRBoolean* oFlag) = 0;
  // position 10
  virtual HRESULT Reserved10() = 0;
  // position 11: the product that the object belongs to, with a reference; E_FAIL and null
  // when there is none.
  virtual HRESULT GetProductOfObject(KVRBaseUnknown* iObject, KVRBaseUnknown** oProduct) = 0;
  // positions 12 to 17: further services.
  virtual HRESULT Reserved12() = 0;
  virtual HRESULT Reserved13() = 0;
  virtual HRESULT Reserved14() = 0;
  virtual HRESULT Reserved15() = 0;
  virtual HRESULT Reserved16() = 0;
  virtual HRESULT Reserved17() = 0;
  // position 18: oSame 1 when the two lists hold the same cells (the same objects, in any
  // order), else 0. E_INVALIDARG for a null list.
  virtual HRESULT CompareCellLists(const KVRListValKVRBaseUnknown_var* iFirst,
                                   const KVRListValKVRBaseUnknown_var* iSecond,
                                   KVRBoolean& oSame) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMServicesContainers);
