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
  // positions 2 to 9
  virtual HRESULT InfraReserved2() { return E_NOTIMPL; }
  virtual HRESULT InfraReserved3() { return E_NOTIMPL; }
  virtual HRESULT InfraReserved4() { return E_NOTIMPL; }
  virtual HRESULT InfraReserved5() { return E_NOTIMPL; }
  virtual HRESULT InfraReserved6() { return E_NOTIMPL; }
  virtual HRESULT InfraReserved7() { return E_NOTIMPL; }
  virtual HRESULT InfraReserved8() { return E_NOTIMPL; }
  virtual HRESULT InfraReserved9() { return E_NOTIMPL; }
  // position 10: whether sets show their annotations grouped by kind. Writes nothing when the
  // setting cannot be read.
  virtual HRESULT GetShowAnnotationKindsInSets(KVRBoolean& oValue) = 0;
  // position 11: the same for views.
  virtual HRESULT GetShowAnnotationKindsInViews(KVRBoolean& oValue) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSEditorUIQDMInfraSettingAtt);
