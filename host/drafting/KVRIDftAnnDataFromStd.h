// Annotation data that a drafting standard supplies for notes.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRListValKVRUnicodeString.h"

// The code of GetEngSymbolImages when the image texts are not base64.
inline constexpr HRESULT KVRDftImageNotBase64 = 0x40201;

class KVR_EXPORT KVRIDftAnnDataFromStd : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDftAnnDataFromStd, KVRBaseUnknown)
public:
  // position 1: appends the names of the engineering symbols offered for notes.
  virtual HRESULT GetEngSymbolNamesForNotes(KVRListValKVRUnicodeString& ioNames) = 0;
  // position 2: the large and the normal-size image texts of a symbol. Answers 0 when they
  // are base64, KVRDftImageNotBase64 when they are the images' own text, E_FAIL for a symbol
  // the standard does not draw.
  virtual HRESULT GetEngSymbolImages(const KVRUnicodeString& iName, KVRUnicodeString& oLarge,
                                     KVRUnicodeString& oNormal) = 0;
};
KVR_DECLARE_HANDLER(KVRIDftAnnDataFromStd);
