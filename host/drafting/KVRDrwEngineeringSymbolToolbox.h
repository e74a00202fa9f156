// Engineering symbols of drafting standards.
#pragma once

#include "drafting/KVRIDftStandard.h"

class KVR_EXPORT KVRDrwEngineeringSymbolToolbox {
public:
  // The character text of a symbol in the standard's symbol font; empty when the standard
  // has no character for it (or for a null standard).
  static KVRUnicodeString GetUCFromSymbolName(KVRIDftStandard* iStandard,
                                              const KVRUnicodeString& iName);
};
