// The private operations of the semantic-dimension text services, reached by the tests.
#pragma once

#include "dimtext/KVRTPSSemanticDimBAULTextServices.h"

// Passes calls on to private operations of the text services, so that a test can check one step of
// the text update without running the whole of it. The services object comes in as the first
// argument and nothing is stored here; results return through the text references, the out pointer
// or the return value. The access depends on friendship granted to this struct's name, so renaming
// it or moving it into a namespace breaks the build.
struct KVRTPSSemanticDimBAULTextServicesAccess {
  using S = KVRTPSSemanticDimBAULTextServices;
  static void ReplaceOldTypeNxIdentifierIfExists(S& iS, KVRUnicodeString& ioText) {
    iS.ReplaceOldTypeNxIdentifierIfExists(ioText);
  }
  static KVRBoolean RemoveHeadingSubString(S& iS, KVRUnicodeString& ioText, const char* iHead) {
    return iS.RemoveHeadingSubString(ioText, KVRUnicodeString(iHead));
  }
  static void AddLSModifiersInternal(S& iS, KVRUnicodeString& ioText, int iType, int iValueType,
                                     int iSingleLimit) {
    iS.AddLSModifiersInternal(ioText, iType, iValueType, iSingleLimit);
  }
  static void AddModifiersAsPerISO14405(S& iS, KVRUnicodeString& ioLower, KVRBoolean iAsme) {
    iS.AddModifiersAsPerISO14405(ioLower, iAsme);
  }
  // The result code is handed back along with the text, since a services object without a
  // dimension is expected to answer E_FAIL.
  static HRESULT AddUFNxModStringInTextBefore(S& iS, KVRUnicodeString& ioBefore, KVRBoolean iAsme) {
    return iS.AddUFNxModStringInTextBefore(ioBefore, iAsme);
  }
  static HRESULT CheckDefaultAnnotForISO11012012(S& iS, KVRUnicodeString& ioBefore,
                                                 KVRBoolean iAsme, KVRBoolean iNewVersion) {
    return iS.CheckDefaultAnnotForISO11012012(ioBefore, iAsme, iNewVersion);
  }
  static HRESULT GetTTRS(S& iS, KVRITTRS** oTTRS) { return iS.GetTTRS(oTTRS); }
  static KVRBoolean IsAsmeOrAnsiSet(S& iS) { return iS.IsAsmeOrAnsiSet(); }
};
