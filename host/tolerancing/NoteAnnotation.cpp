/*
 * Builds notes from the annotation kind table and answers their kind and user type name. The table
 * supplies the first kind number and decides whether the type-name interface is withheld; SetKind
 * can replace the number later.
 */
#include "tolerancing/NoteAnnotation.h"

#include "om/KVRRegistration.h"
#include "tolerancing/WideText.h"

namespace kvrhost {

NoteAnnotation::NoteAnnotation(const std::string& iLateType, const std::string& iName,
                               const KVRUnicodeString& iText)
    : Annotation(iLateType, iName), _text(iText) {
  const AnnotationKind* kind = FindAnnotationKind(iLateType);
  _kind = kind ? kind->kindNumber : 0;
  if (!kind || !kind->userTypeName)
    Withhold(KVRITPSUserTypeName::ClassIID);
}

HRESULT NoteAnnotation::GetKind(int* oKind) {
  if (!oKind)
    return E_INVALIDARG;
  *oKind = _kind;
  return S_OK;
}

HRESULT NoteAnnotation::GetUserTypeName(wchar_t** oName) {
  if (!oName)
    return E_INVALIDARG;
  *oName = nullptr;
  // A missing name is a success with a null text, so callers must test the pointer as well as the
  // result.
  if (!_userTypeName)
    return S_OK;
  return HandOutWideText(*_userTypeName, oName);
}

} // namespace kvrhost

using kvrhost::NoteAnnotation;
KVR_IMPLEMENT_CLASS(NoteAnnotation, Implementation, "KVRTPSNote")
