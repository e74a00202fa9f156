// The retrieve services as the annotation-model library of the host asks them: annotations and
// TTRS of selection paths and features, features of an annotation, pick paths from modeler
// tags, and whether a set belongs to the active object.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRRawCollPV.h"
#include "system/KVRRawCollint.h"

class KVRIUnknownList;
class KVRITPS;
class KVRITPSList;
class KVRITPSSet;
class KVRMathTransformation;
class KVRPathElement;
class KVRPickPath;

class KVR_EXPORT KVRIQDMRetrieveServices : public virtual IUnknown {
  KVR_DECLARE_INTERFACE(KVRIQDMRetrieveServices, "{CF27FA33-E3CF-40E7-8FB9-89C9A4D794CD}")
public:
  // 1: per path one new annotation list and one new TTRS list, appended to the collections.
  virtual HRESULT RetrieveTPSAndTTRSOfPaths(KVRRawCollPV* iPaths, KVRRawCollPV* oTPSLists,
                                            KVRRawCollPV* oTTRSLists, double iParameter,
                                            unsigned char* oFlag) = 0;
  // 2: the second argument is not read.
  virtual HRESULT GetTPSOfPath(KVRPathElement* iPath, void* iUnused, KVRITPSList** ioList) = 0;
  // 3: iMode 1 searches through the part container, 0 through the TTRS set.
  virtual HRESULT GetTPSOfFeature(KVRBaseUnknown* iFeature, KVRListValKVRBaseUnknown_var** oList,
                                  unsigned char iMode) = 0;
  // 4
  virtual HRESULT GetTPSLinkedToFeature(KVRBaseUnknown* iFeature, KVRITPSList** ioList) = 0;
  // 5
  virtual HRESULT GetFeaturesOfTPS(KVRITPS* iTPS, KVRListValKVRBaseUnknown_var** oList) = 0;
  // 6
  virtual HRESULT GetRelatedTPSAndComponents(IUnknown* iTPS, KVRITPSList** ioList,
                                             KVRIUnknownList** ioComponents) = 0;
  // 7
  virtual HRESULT GetPickPathFromZKBIds(KVRPickPath** oPath, KVRRawCollint* iCellIds,
                                        KVRRawCollint* iPrefixIds, IUnknown* iRoot) = 0;
  // 8: iContext may be null; iTPS is used when it is.
  virtual HRESULT GetPickPathOfRGE(KVRPickPath** oPath, IUnknown* iObject,
                                   KVRPathElement* iContext, KVRITPS* iTPS) = 0;
  // 9: oContext may be null.
  virtual HRESULT IsSetInActiveContext(KVRITPSSet* iSet, unsigned char* oFlag,
                                       KVRMathTransformation* oPosition,
                                       KVRBaseUnknown** oContext) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMRetrieveServices);
