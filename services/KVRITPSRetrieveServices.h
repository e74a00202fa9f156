// The retrieve services as the older tolerancing interface gives them: methods 2 to 8 of
// KVRIQDMRetrieveServices, the feature search always through the TTRS set.
#pragma once

#include "services/KVRIQDMRetrieveServices.h"

// The order and signatures of the methods are a binary contract: callers built against this header
// reach each one by its slot. Inserting, removing or reordering a method sends such callers to the
// wrong one until they are rebuilt, and the numbers above the methods record the order to keep.
class KVR_EXPORT KVRITPSRetrieveServices : public virtual IUnknown {
  // The IID stands for exactly this set of methods, so an incompatible change needs a new
  // interface with its own IID.
  KVR_DECLARE_INTERFACE(KVRITPSRetrieveServices, "{8E32C462-299A-11D5-84D4-0002B3061190}")
public:
  // 1
  virtual HRESULT GetTPSOfPath(KVRPathElement* iPath, void* iUnused, KVRITPSList** ioList) = 0;
  // 2
  virtual HRESULT GetTPSOfFeature(KVRBaseUnknown* iFeature,
                                  KVRListValKVRBaseUnknown_var** oList) = 0;
  // 3
  virtual HRESULT GetTPSLinkedToFeature(KVRBaseUnknown* iFeature, KVRITPSList** ioList) = 0;
  // 4
  virtual HRESULT GetFeaturesOfTPS(KVRITPS* iTPS, KVRListValKVRBaseUnknown_var** oList) = 0;
  // 5
  virtual HRESULT GetRelatedTPSAndComponents(IUnknown* iTPS, KVRITPSList** ioList,
                                             KVRIUnknownList** ioComponents) = 0;
  // 6
  virtual HRESULT GetPickPathFromZKBIds(KVRPickPath** oPath, KVRRawCollint* iCellIds,
                                        KVRRawCollint* iPrefixIds, IUnknown* iRoot) = 0;
  // 7
  virtual HRESULT GetPickPathOfRGE(KVRPickPath** oPath, IUnknown* iObject,
                                   KVRPathElement* iContext, KVRITPS* iTPS) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSRetrieveServices);
