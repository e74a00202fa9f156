/*
 * Asks the host's own DraftingStandard for a symbol's character; a null or foreign iStandard fails
 * the cast and gives an empty text.
 */
#include "drafting/KVRDrwEngineeringSymbolToolbox.h"

#include "drafting/DraftingStandard.h"

KVRUnicodeString
KVRDrwEngineeringSymbolToolbox::GetUCFromSymbolName(KVRIDftStandard* iStandard,
                                                    const KVRUnicodeString& iName) {
  auto* standard = dynamic_cast<kvrhost::DraftingStandard*>(iStandard);
  return standard ? standard->CharacterOf(iName) : KVRUnicodeString();
}
