// A text annotation that may be a special text, whose TTRS must all come from one schema.
#pragma once

#include "om/KVRHandler.h"
#include "om/KVRTypes.h"

class KVR_EXPORT KVRITPSSpecialText : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSSpecialText, KVRBaseUnknown)
public:
  // positions 1 to 3: the other queries come with the Parts that use them.
  virtual HRESULT SpecialTextReserved1() { return E_NOTIMPL; }
  virtual HRESULT SpecialTextReserved2() { return E_NOTIMPL; }
  virtual HRESULT SpecialTextReserved3() { return E_NOTIMPL; }
  // position 4: 1 when the text is a special text.
  virtual KVRBoolean IsSpecialText() = 0;
};
KVR_DECLARE_HANDLER(KVRITPSSpecialText);
