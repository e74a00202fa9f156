// Notes: texts, flag notes and note object attributes. They answer the kind interface; note
// object attributes also carry a type name given by the user.
#pragma once

#include "tolerancing/Annotation.h"
#include "tolerancing/KVRITPSKind.h"
#include "tolerancing/KVRITPSUserTypeName.h"
#include "tolerancing/KVRITPSSpecialText.h"

namespace kvrhost {

class KVR_EXPORT NoteAnnotation : public Annotation,
                                  public KVRITPSKind,
                                  public KVRITPSUserTypeName,
                                  public KVRITPSSpecialText {
  KVR_DECLARE_CLASS(NoteAnnotation, Annotation, KVRITPSKind, KVRITPSUserTypeName,
                    KVRITPSSpecialText)
public:
  // KVRITPSSpecialText: a plain note until made a special text.
  void SetSpecialText(bool iSpecial) { _specialText = iSpecial; }
  KVRBoolean IsSpecialText() override { return _specialText ? 1 : 0; }

  NoteAnnotation(const std::string& iLateType, const std::string& iName,
                 const KVRUnicodeString& iText);

  const KVRUnicodeString& Text() const { return _text; }
  void SetKind(int iKind) { _kind = iKind; }
  // nullopt: the note has no type name of its own (the interface gives no text at all).
  void SetUserTypeName(std::optional<KVRUnicodeString> iName) { _userTypeName = std::move(iName); }

  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT GetKind(int* oKind) override;
  HRESULT GetUserTypeName(wchar_t** oName) override;

private:
  bool _specialText = false;
  KVRUnicodeString _text;
  int _kind = 0;
  std::optional<KVRUnicodeString> _userTypeName;
};

} // namespace kvrhost
