// The header services of the annotation-set command of a product context.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIQDMHeaderServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRIQDMHeaderServices, KVRBaseUnknown,
                             "{00ED1D97-8ACA-49A5-8589-50A83794BE41}")
public:
  virtual HRESULT RefreshCreateSetHeader(KVRBoolean iFlag) = 0;
  virtual HRESULT IsAssemblySetAvailable(KVRBoolean& oAvailable) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMHeaderServices);
