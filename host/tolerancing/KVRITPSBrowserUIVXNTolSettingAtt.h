// The display settings of annotation browsing.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSBrowserUIVXNTolSettingAtt : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSBrowserUIVXNTolSettingAtt, KVRBaseUnknown)
public:
  // position 1: the colour of related surfaces (0 to 255 each); writes nothing and answers
  // S_FALSE while no colour is set.
  virtual HRESULT GetRelatedSurfacesColor(unsigned int& oRed, unsigned int& oGreen,
                                          unsigned int& oBlue) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSBrowserUIVXNTolSettingAtt);
