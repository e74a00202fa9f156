// The annotation model of a document: its annotation sets, its TTRS container and its
// annotation container.
#pragma once

#include "om/KVRIUnknownList.h"
#include "tolerancing/KVRITPSList.h"

class KVRIContainer;

// Kinds of the set list.
enum KVRQDMSetListKind : int {
  // The regular sets only.
  KVRQDMRegularSets = 0,
  // All sets, light and result sets included.
  KVRQDMAllSets = 1
};

class KVR_EXPORT KVRIQDMDocument : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMDocument, KVRBaseUnknown)
public:
  // position 1: a new list of the document's sets of the given kind, in container order;
  // the three last arguments are reserved (0).
  virtual HRESULT GetSetList(KVRITPSList** oSets, int iKind, int iReserved1, int iReserved2,
                             int iReserved3) = 0;
  // position 2
  virtual HRESULT GetTTRSContainer(KVRIContainer** oContainer) = 0;
  // position 3
  virtual HRESULT GetAnnotationContainer(KVRIContainer** oContainer) = 0;
  // position 4: a query of the host's own, passed the caller's argument.
  virtual HRESULT DocumentQuery(void* iArgument) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMDocument);

// The annotation-set access of a product: the sets of the product's document that were made
// for the product.
class KVR_EXPORT KVRIQDMAnnotationSetAccess : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRIQDMAnnotationSetAccess, KVRBaseUnknown,
                             "{AF84A0AC-C494-11D5-BE43-0002B33BD2CE}")
public:
  // position 1: a new list; the kind is read as in KVRIQDMDocument::GetSetList.
  virtual HRESULT GetSetList(KVRIUnknownList** oSets, int iKind, int iReserved1, int iReserved2,
                             int iReserved3) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMAnnotationSetAccess);
