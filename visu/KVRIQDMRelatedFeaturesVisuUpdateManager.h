// The update of the visualisation of the features related to an annotation, for the libraries
// that implement it. The library declares and exports the interface and does not call it.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIQDMRelatedFeaturesVisuUpdateManager : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRIQDMRelatedFeaturesVisuUpdateManager, KVRBaseUnknown,
                             "{9B4C4D3D-D33F-494A-9468-B5D93B970943}")
public:
  // The related features of an annotation, appended to ioFeatures.
  virtual HRESULT GetRelatedFeatures(KVRBaseUnknown* iAnnotation, void* ioFeatures) = 0;
  // Modifies the visualisation of the related features.
  virtual HRESULT ModifyVisuOfRelatedFeatures(KVRBaseUnknown* iAnnotation) = 0;
  // Creates the visualisation of the related features.
  virtual HRESULT CreateVisuOfRelatedFeatures(KVRBaseUnknown* iAnnotation) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMRelatedFeaturesVisuUpdateManager);
