// The services of one datum reference frame: its compartments (boxes 1 to 3) in the legacy
// model and as ISO 5459:2011 texts, the grammar of those texts, the frame's rules, degrees of
// freedom and axis system, and its storage in the frame's feature.
#pragma once

#include "feature/KVRIPrtPart.h"
#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRListValKVRUnicodeString.h"
#include "system/KVRRawCollint.h"
#include "system/KVRString.h"
#include "system/KVRSysSimpleHashTable.h"
#include "tolerancing/KVRIQDMDynamicManagerForDRFSituationFeatures.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSList.h"
#include "ttrs/KVRITTRS.h"

// Declares an abstract contract for editing one datum reference frame. Calls that name only a box
// have no frame argument, so they work on state held by the object and depend on InitWithTPS
// having supplied the annotation first. Box content can be reached as indexed identifiers,
// modifiers and values, or as whole texts that are tokenized, checked and rewritten.
// ReadDRFAttributes and WriteDRFAttributes mark the two ends of an edit, while a few later calls
// take the frame or annotation as an argument instead.
class KVRPathElement;
class KVRITPSDatumSimple;

// All methods are pure virtual, so adding, removing or reordering one changes the virtual table,
// and implementations and callers must be rebuilt together. The base is inherited virtually: an
// implementation reaching KVRBaseUnknown by several paths holds one copy of it, and a static_cast
// from that base down to this type does not compile.
class KVR_EXPORT KVRIQDMDRFServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRIQDMDRFServices, KVRBaseUnknown,
                             "{DDC202AB-832E-478F-A178-AEBB22B0688D}")
public:
  virtual HRESULT InitWithTPS(KVRITPS* iTPS) = 0;
  virtual HRESULT SetBoxText(int iBox, const KVRUnicodeString& iText) = 0;
  // ioIndex is read and written: set it to the current position before the call and continue with
  // the value that comes back.
  virtual HRESULT StepDatumIndex(int iMode, int iBox, int* ioIndex) = 0;
  virtual HRESULT SetAvailableIdentifiers(const KVRListValKVRUnicodeString& iIdentifiers,
                                          KVRITPSList* iAnnotations) = 0;
  virtual HRESULT ReadDRFAttributes() = 0;
  virtual HRESULT GetNbDatumsInBox(int iBox, int* oCount) = 0;
  // The 0-based position of the current identifier in the out list.
  virtual int GetAvailableIdentifiers(int iBox, int iIndex, KVRListValKVRUnicodeString& oTexts) = 0;
  virtual HRESULT GetAvailableModifiers(const KVRUnicodeString& iIdentifier,
                                        KVRListValKVRUnicodeString& oTexts) = 0;
  virtual HRESULT GetModifier(int iBox, int iIndex, int* oCode) = 0;
  // The index goes in by pointer and may come back changed, so use the returned value, not the old
  // one, in later calls on the same datum such as SetModifier.
  virtual HRESULT SetIdentifier(int iBox, int* ioIndex, int iChoice) = 0;
  virtual HRESULT SetModifier(int iBox, int iIndex, int iCode) = 0;
  virtual HRESULT SetDatumTranslationFromText(const KVRUnicodeString& iText, int iBox) = 0;
  virtual HRESULT SetDatumTranslation(int iBox, KVRBoolean iFlag) = 0;
  // The three texts belong to boxes 1, 2 and 3 in that order. The three consecutive KVRBoolean
  // switches share one type, so swapped arguments compile without a warning.
  virtual HRESULT GetBoxDisplayTexts(KVRUnicodeString& oText1, KVRUnicodeString& oText2,
                                     KVRUnicodeString& oText3, KVRBaseUnknown* iNumberObject,
                                     KVRBoolean iSymbols, KVRBoolean iConvertUnits,
                                     KVRBoolean iSeparators, int iDisplayForm) = 0;
  virtual HRESULT GetDatumTranslation(int iBox, KVRBoolean* oFlag) = 0;
  // Two levels of result: the HRESULT reports on the call, while oStatus, the rule key and the
  // text describe the axis system.
  virtual HRESULT GetAxisSystemStatus(unsigned int* oStatus, KVRString& oRuleKey,
                                      KVRUnicodeString& oText) = 0;
  virtual HRESULT BuildAxisSystem(KVRBaseUnknown* iDisplayTarget) = 0;
  virtual HRESULT GetDegreesOfFreedomOptions(int iBox, KVRListValKVRUnicodeString& oTexts) = 0;
  virtual HRESULT SetReferenceFrameTTRS(KVRPathElement* iPath, KVRITTRS* iTTRS,
                                        KVRString& oRuleKey) = 0;
  virtual HRESULT WriteDRFAttributes() = 0;
  virtual HRESULT WriteDegreesOfFreedomAttributes(KVRBaseUnknown* iDisplayTarget) = 0;
  virtual HRESULT GetAxisSystemName(KVRUnicodeString& oText) = 0;
  virtual HRESULT GetTPS(KVRITPS** oTPS) = 0;
  virtual HRESULT GetStandardInfo(KVRBoolean* oStandardVersion, KVRBoolean* oISO, int* oLevel) = 0;
  virtual HRESULT GetDegreesOfFreedomChoice(int iBox, int* oPosition) = 0;
  // Takes a position, whereas SetDegreesOfFreedom takes a mask. Both are integers that convert
  // silently, so passing one for the other compiles; GetDegreesOfFreedomIndex turns a mask into a
  // position and its -1 must be tested before use here.
  virtual HRESULT SelectDegreesOfFreedomOption(int iBox, int iPosition) = 0;
  virtual HRESULT ResetBoxes() = 0;
  virtual HRESULT SetBoundaryValue(int iBox, int iIndex, double iValue) = 0;
  virtual HRESULT GetDegreesOfFreedom(int iBox, unsigned int* oMask) = 0;
  virtual HRESULT SetDegreesOfFreedom(int iBox, unsigned int iMask) = 0;
  virtual HRESULT GetBoundaryValue(int iBox, int iIndex, double* oValue) = 0;
  // The 0-based position of the mask's text in the box's options, -1 when absent.
  virtual int GetDegreesOfFreedomIndex(int iBox, unsigned int iMask) = 0;
  virtual HRESULT SetPartAndPath(KVRPathElement* iPath, const KVRIPrtPart_var& iPart) = 0;
  virtual HRESULT InitAxisSystemFactory(KVRBoolean iUsePart) = 0;
  // The text is delivered twice, as the return value and in oText. Because oText is a non-const
  // reference, a named string is needed even when only the return value is wanted.
  virtual KVRUnicodeString GetDegreesOfFreedomText(KVRUnicodeString& oText, unsigned int iMask) = 0;
  virtual HRESULT CreateAxisSystemVisu(KVRBaseUnknown* iDisplayTarget) = 0;
  virtual HRESULT RemoveAxisSystemVisu(KVRBaseUnknown* iDisplayTarget) = 0;
  virtual HRESULT GetDatumFeaturesOfBox(int iBox, KVRListValKVRBaseUnknown_var& oObjects) = 0;
  virtual HRESULT GetDatumMaterialCondition(KVRITPSDatumSimple* iDatum, int* oResult) = 0;
  // Returns the list itself instead of an HRESULT, so a failure has no status code to test.
  virtual KVRListValKVRUnicodeString GetIdentifierVocabulary(int iMode, int iFlag,
                                                             KVRListValKVRBaseUnknown_var& oObjects,
                                                             KVRRawCollint& oKinds) = 0;
  virtual KVRListValKVRUnicodeString GetModifierVocabulary(KVRRawCollint* oKinds) = 0;
  virtual KVRListValKVRUnicodeString GetSeparatorVocabulary() = 0;
  // The three lists describe the same tokens side by side. GetTokenAtLocation takes them back
  // together with the text, so do not reorder or trim one of them alone.
  virtual HRESULT TokenizeText(const KVRUnicodeString& iText, KVRRawCollint& oKinds,
                               KVRRawCollint& oIdentifications,
                               KVRListValKVRUnicodeString& oTexts) = 0;
  virtual HRESULT GetTokenAtLocation(const KVRUnicodeString& iText, const KVRRawCollint& iKinds,
                                     const KVRRawCollint& iIdentifications,
                                     const KVRListValKVRUnicodeString& iTexts, int iLocation,
                                     int* oResult) = 0;
  // Parts that match nothing are reported in oUnrecognised, so look at that list as well as at the
  // HRESULT.
  virtual HRESULT ResolveIdentifiers(const KVRUnicodeString& iText,
                                     KVRListValKVRUnicodeString& oIdentifiers,
                                     KVRListValKVRUnicodeString& oModifiers,
                                     KVRListValKVRUnicodeString& oUnrecognised,
                                     KVRListValKVRBaseUnknown_var& oObjects) = 0;
  virtual HRESULT CheckIdentifiers(KVRUnicodeString iText, KVRUnicodeString& oMessage) = 0;
  virtual HRESULT CheckParentheses(KVRUnicodeString iText, KVRUnicodeString& oMessage) = 0;
  // iText is passed by value, as in the neighbouring checks and rewrites, so an implementation can
  // modify its own copy while it works and the caller may pass one string as both input and
  // output.
  virtual HRESULT RemoveUselessParentheses(KVRUnicodeString iText, KVRUnicodeString& oText,
                                           KVRUnicodeString& oMessage) = 0;
  virtual HRESULT DistributeModifiers(KVRUnicodeString iText, KVRUnicodeString& oText) = 0;
  virtual HRESULT OrderModifiers(KVRUnicodeString iText, KVRUnicodeString& oText) = 0;
  virtual HRESULT OrderDatumFeatures(KVRUnicodeString iText, KVRUnicodeString& oText) = 0;
  virtual HRESULT NormalizeText(KVRUnicodeString iText, KVRUnicodeString& oText) = 0;
  // Here iText is a reference, unlike in NormalizeText. If a caller passes the same string for
  // iText and oText, writing the output early would alter the input still being read.
  virtual HRESULT RemoveTokensOfKinds(const KVRUnicodeString& iText, const KVRRawCollint& iKinds,
                                      KVRUnicodeString& oText) = 0;
  // Works on token lists, not on a text, and receives no identifications. oPositions links the
  // kept tokens to the input lists: dropping the middle one of three tokens leaves two entries,
  // pointing to the first and the third.
  virtual HRESULT FilterTokens(const KVRRawCollint& iKinds,
                               const KVRListValKVRUnicodeString& iTexts,
                               const KVRRawCollint& iExcludedKinds, KVRRawCollint& oKinds,
                               KVRListValKVRUnicodeString& oTexts, KVRRawCollint& oPositions) = 0;
  virtual HRESULT
  GetSituationFeaturesManager(KVRIQDMDynamicManagerForDRFSituationFeatures_var& oManager) = 0;
  virtual HRESULT GetBoxText(int iBox, KVRUnicodeString& oText) = 0;
  // Same parameters as SetBoxText, so the compiler cannot catch a call to the wrong one of the
  // two.
  virtual HRESULT StoreBoxText(int iBox, const KVRUnicodeString& iText) = 0;
  // iCompartment is named as an input but is a non-const pointer, so the signature does not
  // protect the caller's variable from being written.
  virtual HRESULT GetSituationFeaturesOfText(const KVRUnicodeString& iText,
                                             unsigned int* iCompartment,
                                             KVRListValKVRBaseUnknown_var& oFeatures) = 0;
  virtual HRESULT CheckRulesOfBoxes(unsigned int* oStatus, KVRString& oRuleKeys) = 0;
  // iBox is unsigned here but int in most box calls: a -1 passed in becomes 4294967295 with 32-bit
  // integers, so a test for negative values cannot catch it. ioMessage is also an input, so give
  // it a defined content first.
  virtual HRESULT CheckRules(unsigned int iBox, const KVRUnicodeString& iText,
                             KVRBoolean iFirstFailure, unsigned int* oStatus,
                             KVRUnicodeString& ioMessage) = 0;
  virtual HRESULT ReducePatternIdentifiers(const KVRUnicodeString& iText,
                                           KVRUnicodeString& oText) = 0;
  // oDuplicate is a bool reference, not a KVRBoolean like the other flags, and needs a variable of
  // exactly that type.
  virtual HRESULT AnalyseBoxText(KVRUnicodeString& oMessage, KVRUnicodeString& oText1,
                                 KVRUnicodeString& oText2, int* iBox, bool& oDuplicate) = 0;
  virtual HRESULT WriteISOAttributes(const KVRUnicodeString& iText1, const KVRUnicodeString& iText2,
                                     const KVRUnicodeString& iText3,
                                     KVRBoolean iSituationFeatures) = 0;
  virtual KVRUnicodeString GetDatumFeatureText(const KVRBaseUnknown_var& iDatum,
                                               KVRBoolean iCollectionOption,
                                               KVRBoolean iMarksOption, unsigned int iMode) = 0;
  // oFrames is a single pointer, so the caller supplies an existing list to be filled; compare
  // GetTPS, whose double pointer hands an object back.
  virtual HRESULT GetUnicityTextsOfSet(KVRBaseUnknown* iAnnotation,
                                       KVRListValKVRUnicodeString& oTexts,
                                       KVRITPSList* oFrames) = 0;
  virtual HRESULT GetBoxTextsOfDRF(KVRBaseUnknown* iFrame, KVRUnicodeString& oText1,
                                   KVRUnicodeString& oText2, KVRUnicodeString& oText3,
                                   KVRUnicodeString& oUnicityText, KVRBoolean iFlag) = 0;
  // Counterpart of GetBoxTextsOfDRF for the frame given as argument, but it takes only the three
  // box texts and no unicity text.
  virtual HRESULT UpdateDRFFromTexts(KVRBaseUnknown* iFrame, const KVRUnicodeString& iText1,
                                     const KVRUnicodeString& iText2,
                                     const KVRUnicodeString& iText3) = 0;
  // The table is passed as a pointer to a pointer and is read as well as written, so initialise
  // the caller's pointer before the call and use its value afterwards.
  virtual HRESULT GetSemanticComponents(const KVRBaseUnknown_var& iAnnotation,
                                        KVRSysSimpleHashTable** ioTable,
                                        const KVRUnicodeString& iMaterialCondition) = 0;
  // Returns nothing, so oType is the only result; initialise it beforehand to be able to recognise
  // a call that left it untouched.
  virtual void ComputeDatumType(KVRITPS* iDatum, unsigned int* oType) = 0;
  virtual HRESULT SetFreeState(int iBox, KVRBoolean iFlag) = 0;
  virtual HRESULT GetFreeState(int iBox, KVRBoolean* oFlag) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMDRFServices);
