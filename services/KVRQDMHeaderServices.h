// Whether the command that creates an annotation set in a product context may be offered; a
// caller may force the next test to succeed while refreshing the command's header.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRQDMHeaderServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRQDMHeaderServices, KVRBaseUnknown)
public:
  KVRQDMHeaderServices();
  ~KVRQDMHeaderServices() override;

  // A new instance, with one reference for the caller.
  HRESULT CreateInstance(void** oObject);
  // 0 when the part of the UI-active path already has a set of an assembly; 1 otherwise, and
  // always 1 right after a refresh.
  HRESULT IsAssemblySetAvailable(KVRBoolean& oAvailable);
  // Makes the header available and the next test succeed; nothing without the header.
  HRESULT RefreshCreateSetHeader(KVRBoolean iFlag) const;
};
