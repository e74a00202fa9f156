// The infrastructure settings of the annotation editor.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRITPSEditorUIQDMInfraSettingAtt : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSEditorUIQDMInfraSettingAtt, KVRBaseUnknown)
public:
  // position 1: the default drafting standard. Writes nothing unless the setting holds a
  // name, so the caller's text is the default.
  virtual HRESULT GetDefaultStandard(KVRUnicodeString& ioStandard) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSEditorUIQDMInfraSettingAtt);
