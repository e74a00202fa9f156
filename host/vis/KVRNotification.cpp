/*
 * Stores what a notification is about and turns it into one line of log text. The constructors
 * turn the raw object pointers into handlers, and the Describe variants pass those to
 * DescribeObject, so a null object still prints, as "null".
 */
#include "vis/KVRNotification.h"

#include "feature/KVRIAlias.h"

#include <cstring>

KVRNotification::KVRNotification(IUnknown* iObject) : _object(MakeBaseUnknownVar(iObject)) {}

KVRNotification::~KVRNotification() = default;

// Compares two names, the object's own and the root's. That covers classes derived directly from
// KVRNotification; a deeper class must override this to answer for its middle base.
int KVRNotification::IsAKindOf(const char* iName) const {
  if (!iName)
    return 0;
  return std::strcmp(iName, ClassName()) == 0 || std::strcmp(iName, "KVRNotification") == 0;
}

std::string KVRNotification::Describe() const {
  return std::string(ClassName()) + "(" + kvrhost::DescribeObject(_object) + ")";
}

KVRCreate::KVRCreate(IUnknown* iObject, IUnknown* iFather, int iMode)
    : KVRNotification(iObject), _father(MakeBaseUnknownVar(iFather)), _mode(iMode) {}

std::string KVRCreate::Describe() const {
  return std::string(ClassName()) + "(" + kvrhost::DescribeObject(GetObject()) + ", " +
         kvrhost::DescribeObject(_father) + ", " + std::to_string(_mode) + ")";
}

KVRModify::KVRModify(IUnknown* iObject, const IID& iClassIID, int iMode)
    : KVRNotification(iObject), _classIID(iClassIID), _mode(iMode) {}

KVRModifyShowAttribut::KVRModifyShowAttribut(IUnknown* iObject, KVRShowAttribut iShow, int iFirst,
                                             int iSecond)
    : KVRNotification(iObject), _show(iShow), _first(iFirst), _second(iSecond) {}

// Prints the show state as its enum number; _first and _second stay out of the text.
std::string KVRModifyShowAttribut::Describe() const {
  return std::string(ClassName()) + "(" + kvrhost::DescribeObject(GetObject()) + ", " +
         std::to_string(static_cast<int>(_show)) + ")";
}

namespace kvrhost {

std::string DescribeObject(IUnknown* iObject) {
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
  if (!object)
    return "null";
  // The alias wins over the late type; "?" stands in when IsA gives null.
  if (KVRIAlias_var alias = object; alias)
    return alias->GetAlias().ConvertToUTF8();
  return object->IsA() ? object->IsA() : "?";
}

} // namespace kvrhost
