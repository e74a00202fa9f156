/*
 * Looks the stored name up in the host's standard definitions and copies out the parent recorded
 * there; the constructor checks nothing, so an unknown name shows only in that lookup.
 */
#include "drafting/KVRAnnStandardServices.h"

#include "drafting/DraftingStandard.h"

KVRAnnStandardServices::KVRAnnStandardServices(const KVRUnicodeString& iStandardName)
    : _name(iStandardName) {}

HRESULT KVRAnnStandardServices::GetParentStandardName(KVRUnicodeString& oParent) const {
  const kvrhost::StandardDefinition* definition =
      kvrhost::FindStandardDefinition(_name.ConvertToUTF8());
  if (!definition)
    return E_FAIL;
  oParent = definition->parent;
  return S_OK;
}
