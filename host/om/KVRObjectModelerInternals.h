// Hooks between the metaclass registry and the dictionary. Internal to the object modeler.
#pragma once

#include <string>

class KVRMetaClass;

namespace kvrom {

void IndexClass(const KVRMetaClass* iMeta);
void IndexClassKey(const KVRMetaClass* iMeta, const std::string& iKey);
void UnindexClass(const KVRMetaClass* iMeta);
void ReportRegistrationFault(const char* iText);

} // namespace kvrom
