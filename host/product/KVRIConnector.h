// A connector of a product: the link from the product to a geometric element of one of its
// instances.
#pragma once

#include "om/KVRHandler.h"

class KVRIProduct;

class KVR_EXPORT KVRIConnector : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIConnector, KVRBaseUnknown)
public:
  // position 1: the element the connector leads to, with a reference; E_FAIL and null when it
  // leads to nothing (any more).
  virtual HRESULT GiveElement(KVRBaseUnknown** oElement) = 0;
  // position 2 (ours): the product that holds the connector, with a reference; E_FAIL and null
  // when it is not known.
  virtual HRESULT GiveProduct(KVRBaseUnknown** oProduct) {
    if (oProduct)
      *oProduct = nullptr;
    return E_FAIL;
  }
  // positions 3 to 7: the pointed and reference elements come with the Parts that use them.
  virtual HRESULT Reserved3() { return E_NOTIMPL; }
  virtual HRESULT Reserved4() { return E_NOTIMPL; }
  virtual HRESULT Reserved5() { return E_NOTIMPL; }
  virtual HRESULT Reserved6() { return E_NOTIMPL; }
  virtual HRESULT Reserved7() { return E_NOTIMPL; }
  // position 8: the object the connector references (the element it was made on), with a
  // reference; E_FAIL and null when none.
  virtual HRESULT GetReferencedObject(KVRBaseUnknown** oObject) {
    if (oObject)
      *oObject = nullptr;
    return E_FAIL;
  }
};
KVR_DECLARE_HANDLER(KVRIConnector);

// The connector of the product to the element reached through the instance (a product
// element of the path): the existing one (status 0) or a new one held by the product's
// reference product (status 1). iBRepFlag 1 says the element is a B-rep access; connectors
// on B-rep elements fail (status 0, no connector) under the fault point BRepConnector.
KVR_EXPORT HRESULT GetProductConnector(KVRBaseUnknown* iElement, KVRIProduct* iInstance,
                                       KVRIProduct* iProduct, int iBRepFlag,
                                       KVRIConnector** oConnector, int* oStatus, int iReserved);
