// The text properties of a drafting object's texts.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIDrwTextProperties : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDrwTextProperties, KVRBaseUnknown)
public:
  // position 1 (ours): the font of the texts.
  virtual HRESULT SetFontName(const KVRUnicodeString& iFont) = 0;
  // position 2 (ours)
  virtual HRESULT GetFontName(KVRUnicodeString& oFont) = 0;
};
KVR_DECLARE_HANDLER(KVRIDrwTextProperties);
