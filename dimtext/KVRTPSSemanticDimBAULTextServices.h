// Texts before, after, above and below the values of semantic size dimensions, and the glyph
// texts of the ISO 14405 size-modifier codes. Other libraries build the object on the stack
// with the dimension feature (or none) and call it; it asks the dimension for what it needs at
// each call and keeps nothing else.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

// 1 when both texts exist and a comes after b in the text order, -1 otherwise (also when either
// is null). It never answers 0: equal texts compare as smaller both ways, so it suits only a
// sort that asks whether one element goes after another.
KVR_EXPORT int CompareUnicodeStrings(KVRUnicodeString* iA, KVRUnicodeString* iB);

class KVR_EXPORT KVRTPSSemanticDimBAULTextServices : public virtual KVRBaseUnknown {
public:
  // Takes a reference on the dimension when it is given.
  explicit KVRTPSSemanticDimBAULTextServices(KVRBaseUnknown* iDimension);
  KVRTPSSemanticDimBAULTextServices(const KVRTPSSemanticDimBAULTextServices& iOther);
  KVRTPSSemanticDimBAULTextServices& operator=(const KVRTPSSemanticDimBAULTextServices& iOther);
  ~KVRTPSSemanticDimBAULTextServices() override;

  // The glyph text of a modifier code: a base code (1 to 7, 10 to 120 by tens) gives its glyph,
  // a base of 10, 20, 80, 90, 110 or 120 plus a rank 1 to 7 gives the base glyph followed by
  // the rank glyph, and every other code the empty text.
  KVRUnicodeString GetEnumCorrespondingModString(int iCode);

  // The fixed text of a section code: "ACS" (210), "ALS" (211), "SCS" (212, 213); empty for
  // the portion codes (200, 201), whose text is their parameter's, and for any other code.
  static KVRUnicodeString SectionCodeText(int iCode);

private:
  KVRBaseUnknown* _dimension = nullptr;
};
