// Texts before, after, above and below the values of semantic size dimensions, and the glyph
// texts of the ISO 14405 size-modifier codes. Other libraries build the object on the stack
// with the dimension feature (or none) and call it; it asks the dimension for what it needs at
// each call and keeps nothing else.
#pragma once

#include "knowledge/KVRIVuyParm.h"
#include "om/KVRHandler.h"
#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRUnicodeString.h"
#include "tolerancing/KVRTPSDimensionTypes.h"

class KVRITTRS;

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

  // The four texts of the dimension recomputed from its semantics (before, after, upper and
  // lower, edited in place); E_UNEXPECTED after a report without a dimension or without its
  // attributes. A run on its own output gives the same texts: a piece already at its place is
  // not added again.
  HRESULT GetUpdatedTextComponents(KVRUnicodeString& ioBefore, KVRUnicodeString& ioAfter,
                                   KVRUnicodeString& ioUpper, KVRUnicodeString& ioLower);
  // "SCS [A, B]": the names of the restricted areas, each once, in ascending order; "SCS [...]"
  // when none gives a name.
  KVRUnicodeString GetSCSStringFromRAList(const KVRListValKVRBaseUnknown_var& iAreas);
  // "/" and the value of a length or angle parameter in the dimension's numerical format.
  KVRUnicodeString GetVuyLengthOrAngleString(KVRIVuyParm_var iParameter,
                                             KVRTPSDimensionType iDimensionType);
  // Writes the count before the separator ("X", "x " or " x") in place of the first
  // identifier of the text, drops the others, or appends one; E_INVALIDARG for a count below 1
  // or another separator, the text unchanged.
  HRESULT CheckReplaceOrAddRepetitiveIdentifier(KVRUnicodeString& ioText, int iCount,
                                                KVRUnicodeString iSeparator,
                                                KVRBoolean iNewStyle);
  // The dimension's TTRS (the repetition's, else its first) is spherical.
  KVRBoolean IsDimensionOnSphere();
  KVRBoolean RemoveTailingSubString(KVRUnicodeString& ioText, KVRUnicodeString iTail);

  // The fixed text of a section code: "ACS" (210), "ALS" (211), "SCS" (212, 213); empty for
  // the portion codes (200, 201), whose text is their parameter's, and for any other code.
  static KVRUnicodeString SectionCodeText(int iCode);

private:
  friend struct KVRTPSSemanticDimBAULTextServicesAccess;

  void AddLSModifiersInternal(KVRUnicodeString& ioText, const KVRTPSDimensionType& iDimensionType,
                              const KVRTPSDimensionValueType& iValueType,
                              const KVRTPSSingleLimit& iSingleLimit);
  void AddModifiersAsPerISO14405(KVRUnicodeString& ioLower, KVRBoolean iAsme);
  HRESULT AddUFNxModStringInTextBefore(KVRUnicodeString& ioBefore, const KVRBoolean& iAsme) const;
  HRESULT CheckDefaultAnnotForISO11012012(KVRUnicodeString& ioBefore, KVRBoolean iAsme,
                                          KVRBoolean iNewVersion);
  HRESULT GetTTRS(KVRITTRS** oTTRS);
  KVRBoolean IsAsmeOrAnsiSet();
  KVRBoolean RemoveHeadingSubString(KVRUnicodeString& ioText, KVRUnicodeString iHead);
  void ReplaceOldTypeNxIdentifierIfExists(KVRUnicodeString& ioText);

  KVRBaseUnknown* _dimension = nullptr;
};
