// Errors raised by the platform and the library as C++ exceptions. Each carries a message key,
// the catalog of that key and the return code that a caller answers for it. The last error
// handed to GetReturn stays recorded until KVRCleanLastError.
#pragma once

#include "om/KVRTypes.h"
#include "system/KVRString.h"
#include "system/KVRUnicodeString.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

class KVR_EXPORT KVRError : public std::exception {
public:
  KVRError(const char* iMsgKey, const char* iCatalog, HRESULT iCode);
  ~KVRError() override;

  // "<catalog>/<key>" or the description a derived error gives.
  const char* what() const noexcept override;

  const KVRString& GetMsgKey() const { return _msgKey; }
  const KVRString& GetCatalogName() const { return _catalog; }
  HRESULT GetCode() const { return _code; }

  // The user text: the catalog's message of the key with the error's parameters; the error's
  // default text (the key when it has none) when the catalog lacks the key.
  KVRUnicodeString GetNLSMessage() const;

  // A copy of the same dynamic type, so the recorded last error keeps its kind.
  virtual std::unique_ptr<KVRError> Clone() const;

  // Records iError as the last error and answers its code.
  static HRESULT GetReturn(const KVRError& iError);
  // The last recorded error, or null.
  static const KVRError* GetLastError();
  // Forgets the last recorded error, for a failure the caller chooses to ignore.
  static void KVRCleanLastError();

protected:
  KVRError(const char* iMsgKey, const char* iCatalog, HRESULT iCode, const char* iDefaultText,
           std::vector<KVRUnicodeString> iParameters, std::string iDescription);

private:
  KVRString _msgKey;
  KVRString _catalog;
  HRESULT _code;
  KVRUnicodeString _defaultText;
  std::vector<KVRUnicodeString> _parameters;
  std::string _description;
};

// A failure that carries a user message of the library.
class KVR_EXPORT KVRInternalError : public KVRError {
public:
  explicit KVRInternalError(const char* iMsgKey, const char* iCatalog = "KVRTPSErrors");
  std::unique_ptr<KVRError> Clone() const override;
};

// Raised when a null handler is dereferenced; the parameter is the handler's interface name.
class KVR_EXPORT KVRNullHandlerError : public KVRError {
public:
  explicit KVRNullHandlerError(const char* iInterfaceName = "");
  std::unique_ptr<KVRError> Clone() const override;
  const KVRString& GetInterfaceName() const { return _interfaceName; }

private:
  KVRString _interfaceName;
};

// Raised by the 1-based value lists for a position outside 1..size; code E_INVALIDARG.
class KVR_EXPORT KVRIndexError : public KVRError {
public:
  KVRIndexError(int iIndex, int iSize);
  std::unique_ptr<KVRError> Clone() const override;
  int GetIndex() const { return _index; }
  int GetSize() const { return _size; }

private:
  int _index;
  int _size;
};
