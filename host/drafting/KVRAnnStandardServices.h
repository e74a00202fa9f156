// Services on a drafting standard given by name.
#pragma once

#include "om/KVRTypes.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRAnnStandardServices {
public:
  explicit KVRAnnStandardServices(const KVRUnicodeString& iStandardName);

  // The standard the named one derives from ("ISO" for "ISO_3D"); a root standard is its
  // own parent. E_FAIL, with the output unchanged, for an unknown standard.
  HRESULT GetParentStandardName(KVRUnicodeString& oParent) const;

private:
  KVRUnicodeString _name;
};
