// The tolerance display settings of the annotation browser, reached as the component
// "KVRTPSBrowserUIVXNTolSettingCtrl".
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSBrowserUIVXNTolSettingAtt : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSBrowserUIVXNTolSettingAtt, KVRBaseUnknown)
public:
  // position 1: the colour of related surfaces; each component is written only when the
  // setting can be read, so the caller's values are the defaults.
  virtual HRESULT GetRelatedSurfacesColor(unsigned int& oRed, unsigned int& oGreen,
                                          unsigned int& oBlue) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSBrowserUIVXNTolSettingAtt);
