// An annotation set, as the older set interface gives it.
#pragma once

#include "om/KVRIUnknownList.h"
#include "product/KVRIProduct.h"
#include "tolerancing/KVRITPSList.h"
#include "ttrs/KVRITTRSList.h"

class KVR_EXPORT KVRITPSSet : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSSet, KVRBaseUnknown, "{F4A2D38F-3DDC-11D3-A929-006094B99C4B}")
public:
  // position 1: 1 when the set holds at least one annotation.
  virtual HRESULT HasAnnotations(KVRBoolean* oHas) = 0;
  // position 2
  virtual HRESULT Reserved2() = 0;
  // position 3: a new list of the set's annotations in creation order.
  virtual HRESULT GetAnnotations(KVRITPSList** oList) = 0;
  // position 4: a new list of the set's constructed geometries, in creation order.
  virtual HRESULT GetConstructedGeometries(KVRITPSList** oList) = 0;
  // position 5: a new list of the set's TTRS, in creation order.
  virtual HRESULT GetTTRSList(KVRITTRSList** oList) = 0;
  // position 6: a new list of the set's views.
  virtual HRESULT GetViews(KVRITPSList** oList) = 0;
  // positions 7 to 9
  virtual HRESULT SetReserved7() { return E_NOTIMPL; }
  virtual HRESULT SetReserved8() { return E_NOTIMPL; }
  virtual HRESULT SetReserved9() { return E_NOTIMPL; }
  // position 10: a new list of the set's components, in creation order.
  virtual HRESULT GetComponents(KVRIUnknownList** oList) = 0;
  // positions 11 to 13
  virtual HRESULT SetReserved11() { return E_NOTIMPL; }
  virtual HRESULT SetReserved12() { return E_NOTIMPL; }
  virtual HRESULT SetReserved13() { return E_NOTIMPL; }
  // position 14: the set's product as a product, with a reference; E_FAIL and null when none.
  virtual HRESULT GetProduct(KVRIProduct** oProduct) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSSet);
