// Component 23: the annotation-model manager. It answers from the session's model: the
// current editor's document, the documents of features, their root products, the
// annotation containers of documents and the annotation object that a product with a cluster
// keeps in its cluster's TTRS container.
#pragma once

#include "om/KVRRegistration.h"
#include "tolerancing/KVRIQDMServicesContainers.h"

namespace kvrhost {

class KVR_EXPORT AnnotationModelManager : public KVRIQDMServicesContainers {
  KVR_DECLARE_CLASS(AnnotationModelManager, KVRBaseUnknown, KVRIQDMServicesContainers)
public:
  HRESULT GetCurrentProduct(KVRBaseUnknown** oProduct, int iReserved) override;
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT GetSetOfProduct(KVRBaseUnknown* iProduct, int iKind, KVRBaseUnknown** oSet,
                          KVRBoolean* oFlag) override;
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT GetCGManager(KVRBaseUnknown* iContext, int iMode, KVRBaseUnknown** oManager,
                       unsigned char* ioFlag) override;
  HRESULT Reserved6() override { return E_NOTIMPL; }
  HRESULT Reserved7() override { return E_NOTIMPL; }
  HRESULT Reserved8() override { return E_NOTIMPL; }
  HRESULT GetAnnotationContainer(KVRBaseUnknown* iDocumentOrProduct, KVRBaseUnknown** oContainer,
                                 KVRBoolean* oFlag) override;
  HRESULT Reserved10() override { return E_NOTIMPL; }
  HRESULT GetProductOfObject(KVRBaseUnknown* iObject, KVRBaseUnknown** oProduct) override;
  HRESULT Reserved12() override { return E_NOTIMPL; }
  HRESULT Reserved13() override { return E_NOTIMPL; }
  HRESULT Reserved14() override { return E_NOTIMPL; }
  HRESULT Reserved15() override { return E_NOTIMPL; }
  HRESULT Reserved16() override { return E_NOTIMPL; }
  HRESULT Reserved17() override { return E_NOTIMPL; }
  HRESULT CompareCellLists(const KVRListValKVRBaseUnknown_var* iFirst,
                           const KVRListValKVRBaseUnknown_var* iSecond, KVRBoolean& oSame) override;
};

} // namespace kvrhost
