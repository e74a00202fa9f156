/*
 * Carries an error as a message key, a catalog, a code and parameters, and bridges exceptions to
 * result codes. GetReturn stores a copy of an error in one shared slot and returns its code;
 * GetLastError reads that slot and KVRCleanLastError empties it. The subclasses fix the key,
 * catalog and texts for their cases and override Clone so that the stored copy keeps its type.
 */
#include "system/KVRError.h"

#include "system/KVRMsgCatalog.h"

#include <utility>

namespace {

// Errors of the platform itself have no catalog file: their default texts are the messages.
constexpr const char* kSystemCatalog = "KVRSystem";

// One slot for the process, created on first use and null until GetReturn fills it.
std::unique_ptr<KVRError>& LastError() {
  static std::unique_ptr<KVRError> last;
  return last;
}

KVRUnicodeString Number(int iValue) {
  KVRUnicodeString text;
  text.BuildFromNum(iValue);
  return text;
}

} // namespace

KVRError::KVRError(const char* iMsgKey, const char* iCatalog, HRESULT iCode)
    : KVRError(iMsgKey, iCatalog, iCode, nullptr, {}, std::string()) {}

// Without a default text the key itself is used. It is read from _msgKey, so that member must be
// declared before _defaultText, as members are initialized in order of declaration.
KVRError::KVRError(const char* iMsgKey, const char* iCatalog, HRESULT iCode,
                   const char* iDefaultText, std::vector<KVRUnicodeString> iParameters,
                   std::string iDescription)
    : _msgKey(iMsgKey), _catalog(iCatalog), _code(iCode),
      _defaultText(iDefaultText ? iDefaultText : _msgKey.c_str()),
      _parameters(std::move(iParameters)), _description(std::move(iDescription)) {
  // Guarantees that what() has a text: catalog "A" and key "B" give "A/B".
  if (_description.empty())
    _description = _catalog.str() + "/" + _msgKey.str();
}

KVRError::~KVRError() = default;

// The text is built in the constructor, so nothing can throw here; the pointer is good as long as
// the error lives.
const char* KVRError::what() const noexcept {
  return _description.c_str();
}

KVRUnicodeString KVRError::GetNLSMessage() const {
  return KVRMsgCatalog::BuildMessage(_catalog, _msgKey, _parameters.data(),
                                     static_cast<int>(_parameters.size()), _defaultText);
}

// A subclass that does not override this would be cut down to a plain KVRError when stored.
std::unique_ptr<KVRError> KVRError::Clone() const {
  return std::make_unique<KVRError>(*this);
}

HRESULT KVRError::GetReturn(const KVRError& iError) {
  // Copying before the slot is replaced lets iError be the stored error itself.
  std::unique_ptr<KVRError> copy = iError.Clone();
  const HRESULT code = copy->GetCode();
  LastError() = std::move(copy);
  return code;
}

// The pointer belongs to the slot and ends with the next GetReturn or KVRCleanLastError.
const KVRError* KVRError::GetLastError() {
  return LastError().get();
}

void KVRError::KVRCleanLastError() {
  LastError().reset();
}

KVRInternalError::KVRInternalError(const char* iMsgKey, const char* iCatalog)
    : KVRError(iMsgKey, iCatalog, E_FAIL) {}

std::unique_ptr<KVRError> KVRInternalError::Clone() const {
  return std::make_unique<KVRInternalError>(*this);
}

// A null name becomes an empty text in the description, because a null pointer must not be
// appended to a std::string.
KVRNullHandlerError::KVRNullHandlerError(const char* iInterfaceName)
    : KVRError("NullHandler", kSystemCatalog, E_FAIL, "Null handler of /P1 used",
               {KVRUnicodeString(iInterfaceName)},
               std::string("null handler of ") + (iInterfaceName ? iInterfaceName : "")),
      _interfaceName(iInterfaceName) {}

std::unique_ptr<KVRError> KVRNullHandlerError::Clone() const {
  return std::make_unique<KVRNullHandlerError>(*this);
}

// Positions count from 1: index 5 in a list of 3 gives "list position 5 outside 1 to 3".
KVRIndexError::KVRIndexError(int iIndex, int iSize)
    : KVRError("IndexOutOfRange", kSystemCatalog, E_INVALIDARG,
               "List position /P1 outside 1 to /P2", {Number(iIndex), Number(iSize)},
               "list position " + std::to_string(iIndex) + " outside 1 to " +
                   std::to_string(iSize)),
      _index(iIndex), _size(iSize) {}

std::unique_ptr<KVRError> KVRIndexError::Clone() const {
  return std::make_unique<KVRIndexError>(*this);
}
