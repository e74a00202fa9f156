// Hooks between the metaclass registry and the dictionary. Internal to the object modeler.
#pragma once

#include <string>
#include <string_view>

class KVRMetaClass;

namespace kvrom {

void IndexClass(const KVRMetaClass* iMeta);
void IndexClassKey(const KVRMetaClass* iMeta, const std::string& iKey);
void UnindexClass(const KVRMetaClass* iMeta);
void ReportRegistrationFault(const char* iText);
// True when iName is in the chain of the late type iLateType.
bool LateTypeChainHolds(const char* iLateType, std::string_view iName);

} // namespace kvrom
