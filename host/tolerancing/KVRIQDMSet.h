// An annotation set: its annotations, views and captures, its drafting standard and the
// object that carries its drafting standards.
#pragma once

class KVRGeoFactory;

#include "om/KVRIUnknownList.h"
#include "product/KVRIProduct.h"
#include "tolerancing/KVRITPSGeometryList.h"
#include "tolerancing/KVRITPSList.h"
#include "ttrs/KVRITTRSList.h"

class KVR_EXPORT KVRIQDMSet : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMSet, KVRBaseUnknown)
public:
  // position 1: a new list of the set's annotations in creation order.
  virtual HRESULT GetAnnotations(KVRITPSList** oList) = 0;
  // position 2: a new list of the annotations that answer iIID.
  virtual HRESULT GetAnnotationsAnswering(const IID& iIID, KVRITPSList** oList) = 0;
  // position 3: a new list of the set's views.
  virtual HRESULT GetViews(KVRITPSList** oList) = 0;
  // position 4: a new list of the set's captures.
  virtual HRESULT GetCaptures(KVRIUnknownList** oList) = 0;
  // position 5: a new list of the set's constructed geometries, in creation order.
  virtual HRESULT GetGeometries(KVRITPSGeometryList** oList) = 0;
  // position 6: the same geometries in the set's own order.
  virtual HRESULT GetGeometriesInSetOrder(KVRITPSGeometryList** oList) = 0;
  // position 7: a new list of the set's constructed geometry in creation order (count, item
  // at a 0-based index, add at an index).
  virtual HRESULT GetCGList(KVRIUnknownList** oList) = 0;
  // position 8: a new list of the set's TTRS, in creation order.
  virtual HRESULT GetTTRSList(KVRITTRSList** oList) = 0;
  // position 9: the RGE collection (with the TTRS modeler's issues).
  virtual HRESULT Reserved9() = 0;
  // position 10: a new list of the set's components (its annotations, views, captures and
  // constructed geometries), in creation order.
  virtual HRESULT GetComponents(KVRIUnknownList** oList) = 0;
  // position 11: the set's integer flag; writes nothing while it was never written.
  virtual HRESULT GetIntFlag(int* oFlag) = 0;
  // position 12: the name of the set's drafting standard ("ISO", "JIS", "ASME", "ANSI", ...)
  // as a new wide text that the caller frees with KVRFreeWideString.
  virtual HRESULT GetStandard(wchar_t** oName) = 0;
  // position 13: the object that carries the set's drafting standards, with a reference.
  virtual HRESULT GetDraftingContainer(KVRBaseUnknown** oContainer) = 0;
  // position 14: 1 for a set of an assembly.
  virtual HRESULT IsAssemblySet(KVRBoolean* oAssembly) = 0;
  // position 15: the set's product, with a reference; E_FAIL and null when none.
  virtual HRESULT GetProduct(KVRIProduct** oProduct) = 0;
  // position 16: the root object under which the set's geometry lies (the part feature of a
  // part's set, else the set's product), with a reference for the caller; E_FAIL and null
  // when none.
  virtual HRESULT GetRootObject(KVRBaseUnknown** oRoot) = 0;
  // position 17: the object that owns the set's drafting-connector factory (its drafting
  // container), with a reference; E_FAIL and null when the set has none.
  virtual HRESULT GetConnectorFactoryOwner(KVRBaseUnknown** oOwner) = 0;
  // position 18: the set's dynamic RGE manager, made once by the registered provider and
  // cleaned up with the set, as a plain component with a reference (ours); E_FAIL and null
  // without a provider or when the set has none.
  virtual HRESULT GetDynamicRGEManager(IUnknown** oManager) = 0;
  // position 19: the geometric factory of the set's geometry (the geometric container of its
  // document's TTRS container), with a reference; E_FAIL and null when there is none.
  virtual HRESULT GetGeometricFactory(KVRGeoFactory** oFactory) = 0;
  // positions 20 to 22: the drafting view, the element list and the container come with the
  // Parts that use them.
  virtual HRESULT SetReserved20() { return E_NOTIMPL; }
  virtual HRESULT SetReserved21() { return E_NOTIMPL; }
  virtual HRESULT SetReserved22() { return E_NOTIMPL; }
  // position 23: the set's cell-to-RGE lookup (a KVRIQDMCellRGELookup), with a reference;
  // E_FAIL and null when the set's document has no TTRS container.
  virtual HRESULT GetCellToRGELookup(KVRBaseUnknown** oLookup) = 0;
  // Position 14 read as one out object (ours): the set itself, with one reference, when it is
  // a set of an assembly, else null.
  HRESULT IsAssemblySet(KVRBaseUnknown** oSet) {
    if (!oSet)
      return E_INVALIDARG;
    *oSet = nullptr;
    KVRBoolean assembly = 0;
    HRESULT hr = IsAssemblySet(&assembly);
    if (FAILED(hr))
      return hr;
    if (assembly) {
      *oSet = this;
      (*oSet)->AddRef();
    }
    return S_OK;
  }
};
KVR_DECLARE_HANDLER(KVRIQDMSet);
