// The extension dictionary: which class answers which interface on which late type, and
// through which creator.
#pragma once

#include "om/KVRMetaClass.h"

#include <string>
#include <string_view>
#include <vector>

// A creator receives the object that implements the interface (an extension, or the object
// itself for an implementation class) and hands back the object that answers it: that same
// object (BOA, or TIE of a class deriving from the interface) or a new forwarder, which the
// extended object then owns.
using KVRCreatorFunction = KVRBaseUnknown* (*)(KVRBaseUnknown* iImplementation);
// Condition consulted before an entry answers: 0 refuses the interface for that object.
using KVRConditionFunction = int (*)(KVRBaseUnknown* iObject);

struct KVRDictionaryEntry {
  std::string className;
  IID iid;
  std::string interfaceName;
  std::string creatorName;
  KVRCreatorFunction creator = nullptr;
  KVRConditionFunction condition = nullptr;
};

// Adds an entry for every late type of the class (now and as SetExtensionOf adds more).
// Refuses, with E_FAIL and a log line, a second entry for a (late type, interface) pair.
KVR_EXPORT HRESULT KVRFillDictionary(const char* iClassName, const IID& iIID,
                                     const char* iInterfaceName, KVRCreatorFunction iCreator,
                                     const char* iCreatorName,
                                     KVRConditionFunction iCondition = nullptr);
KVR_EXPORT void KVRRemoveFromDictionary(const char* iClassName, const IID& iIID);

// Entries on this late type answer for every object whose own late types do not answer the
// interface: the platform's services that every object has (its model events, its redraw).
inline constexpr const char* kKVRAnyObjectLateType = "KVRBaseUnknown";

// A late type may name a parent: objects of the child answer what the parent's entries give.
KVR_EXPORT void KVRSetLateTypeParent(const char* iLateType, const char* iParent);
KVR_EXPORT void KVRRemoveLateTypeParent(const char* iLateType);
KVR_EXPORT const char* KVRGetLateTypeParent(const char* iLateType);

namespace kvrom {

struct DictionaryRow {
  std::string lateType;
  const KVRDictionaryEntry* entry;
};

// Entries in registration order (for listings), with the late type they are keyed by.
KVR_EXPORT std::vector<DictionaryRow> DictionaryRows();
KVR_EXPORT std::size_t DictionarySize();

// AnswerFromDictionary (declared with KVRBaseUnknown) finds the entry answering an interface
// for the object's late type chain.

// What the dictionary refused (second entries, second metaclasses), in order.
KVR_EXPORT const std::vector<std::string>& RegistrationFaults();

// A late type and its parents, nearest first, each once.
std::vector<std::string> LateTypeChain(const char* iLateType);

// The text of a late type, kept once for the whole process: equal texts give the same string,
// which stays valid until the process ends.
KVR_EXPORT const std::string& InternLateType(std::string_view iLateType);

} // namespace kvrom
