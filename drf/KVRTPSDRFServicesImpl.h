// The DRF services component: the model of one datum reference frame while the host edits,
// checks, shows or stores it. Its operations are offered through KVRIQDMDRFServices by a
// forwarder; the class itself derives from no interface.
#pragma once

#include "dimtext/KVRIQDMNumFormatMangement.h"
#include "drf/KVRIQDMDRFServices.h"
#include "drf/KVRTPSAxisSystemVisu.h"
#include "drf/KVRTPSDRFTextGrammar.h"
#include "geometry/KVRIMf3DAxisSystemFactory.h"
#include "math/KVRMathLine.h"
#include "math/KVRMathPlane.h"
#include "services/KVRITPSTTRSServices.h"
#include "system/KVRRawColldouble.h"
#include "tolerancing/KVRIQDMDatumSimple.h"
#include "tolerancing/KVRIQDMTTRSFromSelection.h"
#include "ttrs/KVRITTRSAdvanced.h"
#include "ttrs/KVRIRGEFactory.h"
#include "ttrs/KVRITTRSFactory.h"
#include "vis/KVRPathElement.h"

#include <array>
#include <memory>
#include <optional>

// The five frame elements of the reference-frame computations.
enum class KVRTPSDRFFrameElement { Box1, Box2, Boxes12, Box3, Frame };

struct KVRTPSDRFPoint {
  double x = 0.0, y = 0.0, z = 0.0;
};

class KVR_EXPORT KVRTPSDRFServicesImpl : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRTPSDRFServicesImpl, KVRBaseUnknown)
public:
  KVRTPSDRFServicesImpl();
  ~KVRTPSDRFServicesImpl() override;

  // --- operations of the component model ---
  HRESULT InitWithTPS(KVRITPS* iTPS);
  HRESULT GetTPS(KVRITPS** oTPS);
  HRESULT GetStandardInfo(KVRBoolean* oStandardVersion, KVRBoolean* oISO, int* oLevel);
  HRESULT SetPartAndPath(KVRPathElement* iPath, const KVRIPrtPart_var& iPart);
  HRESULT GetSituationFeaturesManager(KVRIQDMDynamicManagerForDRFSituationFeatures_var& oManager);
  // The ISO 5459:2011 text mode: the set's ISO flag is 1 and its level 3 or more. Asked anew at
  // every call.
  bool IsISO5459Mode();

  // --- tokenizer and vocabularies ---
  KVRListValKVRUnicodeString GetIdentifierVocabulary(int iMode, int iFlag,
                                                     KVRListValKVRBaseUnknown_var& oObjects,
                                                     KVRRawCollint& oKinds);
  KVRListValKVRUnicodeString GetModifierVocabulary(KVRRawCollint* oKinds);
  KVRListValKVRUnicodeString GetSeparatorVocabulary();
  HRESULT TokenizeText(const KVRUnicodeString& iText, KVRRawCollint& oKinds,
                       KVRRawCollint& oIdentifications, KVRListValKVRUnicodeString& oTexts);
  HRESULT GetTokenAtLocation(const KVRUnicodeString& iText, const KVRRawCollint& iKinds,
                             const KVRRawCollint& iIdentifications,
                             const KVRListValKVRUnicodeString& iTexts, int iLocation, int* oResult);
  HRESULT FilterTokens(const KVRRawCollint& iKinds, const KVRListValKVRUnicodeString& iTexts,
                       const KVRRawCollint& iExcludedKinds, KVRRawCollint& oKinds,
                       KVRListValKVRUnicodeString& oTexts, KVRRawCollint& oPositions);
  HRESULT RemoveTokensOfKinds(const KVRUnicodeString& iText, const KVRRawCollint& iKinds,
                              KVRUnicodeString& oText);
  // The key of a datum-feature text for the situation-feature manager: the text without its
  // modifier and unrecognised tokens, normalised (RemoveTokensOfKinds with the kinds 2 and 0,
  // then NormalizeText on its output), on one reading of the set.
  HRESULT SituationFeatureKey(const KVRUnicodeString& iDatumFeature, KVRUnicodeString& oKey);

  // --- diagnostics and normalisation ---
  HRESULT CheckIdentifiers(KVRUnicodeString iText, KVRUnicodeString& oMessage);
  HRESULT CheckParentheses(KVRUnicodeString iText, KVRUnicodeString& oMessage);
  HRESULT RemoveUselessParentheses(KVRUnicodeString iText, KVRUnicodeString& oText,
                                   KVRUnicodeString& oMessage);
  HRESULT DistributeModifiers(KVRUnicodeString iText, KVRUnicodeString& oText);
  HRESULT OrderModifiers(KVRUnicodeString iText, KVRUnicodeString& oText);
  HRESULT OrderDatumFeatures(KVRUnicodeString iText, KVRUnicodeString& oText);
  HRESULT NormalizeText(KVRUnicodeString iText, KVRUnicodeString& oText);

  // --- stored compartment texts (box 1 to 3, else E_INVALIDARG) ---
  HRESULT StoreBoxText(int iBox, const KVRUnicodeString& iText);
  HRESULT GetBoxText(int iBox, KVRUnicodeString& oText);

  // --- datum references of a compartment text ---
  HRESULT ResolveIdentifiers(const KVRUnicodeString& iText,
                             KVRListValKVRUnicodeString& oIdentifiers,
                             KVRListValKVRUnicodeString& oModifiers,
                             KVRListValKVRUnicodeString& oUnrecognised,
                             KVRListValKVRBaseUnknown_var& oObjects);
  HRESULT ParseDatumReferences(const KVRUnicodeString& iText,
                               KVRListValKVRUnicodeString& oDatumFeatures,
                               KVRListValKVRUnicodeString& oModifiers, KVRRawCollint& oCollections,
                               KVRListValKVRBaseUnknown_var& oDatums);
  HRESULT GetDatumFeatureTextAtToken(const KVRRawCollint& iKinds,
                                     const KVRRawCollint& iIdentifications,
                                     const KVRListValKVRUnicodeString& iTexts, const int* iIndex,
                                     KVRUnicodeString& oText);
  HRESULT ReducePatternIdentifiers(const KVRUnicodeString& iText, KVRUnicodeString& oText);
  HRESULT GetSituationFeaturesOfText(const KVRUnicodeString& iText, unsigned int* iCompartment,
                                     KVRListValKVRBaseUnknown_var& oFeatures);
  HRESULT GetDatumMaterialCondition(KVRITPSDatumSimple* iDatum, int* oResult);
  // The legacy compartment model of box 1, 2 or 3: its labels and their modifier codes.
  KVRListValKVRUnicodeString& BoxIdentifiers(int iBox) { return _BoxIdentifiers.at(BoxAt(iBox)); }
  KVRRawCollint& BoxModifiers(int iBox) { return _BoxModifiers.at(BoxAt(iBox)); }

  // --- modifier rules ---
  HRESULT CheckRules(unsigned int iBox, const KVRUnicodeString& iText, KVRBoolean iFirstFailure,
                     unsigned int* oStatus, KVRUnicodeString& ioMessage);
  HRESULT CheckRulesOfBoxes(unsigned int* oStatus, KVRString& oRuleKeys);
  void ComputeDatumType(KVRITPS* iDatum, unsigned int* oType);
  HRESULT GetDatumTTRSOfText(const KVRUnicodeString& iText,
                             KVRListValKVRBaseUnknown_var& ioElements);

  // --- analysis of a stored compartment text ---
  HRESULT AnalyseBoxText(KVRUnicodeString& oMessage, KVRUnicodeString& oText1,
                         KVRUnicodeString& oText2, int* iBox, bool& oDuplicate);
  HRESULT CheckUniquenessInSet(KVRUnicodeString& oOwnText, KVRUnicodeString& oOtherText,
                               KVRUnicodeString& oWarning);

  // --- per-element arrays, by frame element (each array keeps its own order) ---
  int& InvarianceClass(KVRTPSDRFFrameElement iElement);
  KVRMathPlane& MRGEPlane(KVRTPSDRFFrameElement iElement);
  KVRMathLine& MRGELine(KVRTPSDRFFrameElement iElement);
  KVRTPSDRFPoint& MRGENormal(KVRTPSDRFFrameElement iElement);
  KVRTPSDRFPoint& DisplayCentre(KVRTPSDRFFrameElement iElement);
  // Boxes 1, 2, 3 and the frame only; null for boxes 1 and 2 together.
  KVRTPSDRFPoint* MRGEPoint(KVRTPSDRFFrameElement iElement);
  KVRTPSDRFPoint* MRGEDirection(KVRTPSDRFFrameElement iElement);

  // --- frame geometry: TTRS, class and reference geometry of the five elements ---
  void ComputeFrameGeometry();
  // Hands the element TTRS to the TTRS services for removal (the handlers keep them).
  void ReleaseFrameTTRS();
  // Appends the box's legacy identifiers to ioText, joined by "-".
  void GetLegacyBoxText(int iBox, KVRUnicodeString& ioText);
  // The centre of the bounding sphere of the TTRS's 3D representation; ioPoint is kept when
  // there is none.
  void GetDisplayCentre(const KVRITTRS_var& iTTRS, KVRTPSDRFPoint& ioPoint);
  // The TTRS of an element (null when none).
  KVRITTRS* ElementTTRS(KVRTPSDRFFrameElement iElement) const;

  // --- degrees of freedom ---
  KVRUnicodeString GetDegreesOfFreedomText(KVRUnicodeString& oText, unsigned int iMask);
  int GetDegreesOfFreedomIndex(int iBox, unsigned int iMask);
  HRESULT SelectDegreesOfFreedomOption(int iBox, int iPosition);
  HRESULT WriteDegreesOfFreedomAttributes(KVRBaseUnknown* iDisplayTarget);
  HRESULT GetDegreesOfFreedomOptions(int iBox, KVRListValKVRUnicodeString& oTexts);
  HRESULT ComputeDegreesOfFreedomOptions(KVRBaseUnknown* iDisplayTarget);
  HRESULT GetDegreesOfFreedomMaskOfText(const KVRUnicodeString& iText, unsigned int* oMask);
  void RestrictDegreesOfFreedomOptions(KVRListValKVRUnicodeString& ioList, unsigned int iMask);
  bool MatchLines(const KVRMathLine& iA, const KVRMathLine& iB, bool iLenient);
  bool MatchAxisSystemDirection(const KVRMathLine& iLine, int iDirection, bool iLenient);
  // The option list of a class (0 to 5) for the matched direction (1 to 3; ignored for the
  // spherical and complex classes); empty for another class.
  static KVRListValKVRUnicodeString DegreesOfFreedomOptionList(int iClass, int iDirection);
  // The stored state, for the callers that show it.
  const KVRListValKVRUnicodeString& BoxDOFOptions(int iBox) const { return _BoxDOFOptions.at(BoxAt(iBox)); }
  const KVRListValKVRUnicodeString& FrameDOFOptions() const { return _FrameDOFOptions; }
  unsigned int BoxDOFMask(int iBox) const { return _BoxDOFMask.at(BoxAt(iBox)); }
  unsigned int BoxDatumStatus() const { return _BoxDatumStatus; }
  const KVRString& StatusRuleKey() const { return _StatusRuleKey; }

  // --- axis-system display object ---
  HRESULT CreateAxisSystemVisu(KVRBaseUnknown* iDisplayTarget);
  HRESULT RemoveAxisSystemVisu(KVRBaseUnknown* iDisplayTarget);
  void UpdateAxisSystemVisu();
  KVRTPSAxisSystemVisu* AxisSystemVisu() const { return _AxisSystemVisu.get(); }

  // --- axis-system construction ---
  HRESULT BuildAxisSystem(KVRBaseUnknown* iDisplayTarget);
  HRESULT InitAxisSystemFactory(KVRBoolean iUsePart);
  void OnAxisSystemCreated();
  void WriteAxisSystemAttribute();
  void GetAxisSystemOriginTTRS(KVRITTRS_var& oTTRS);
  void GetAxisSystemAxisTTRS(int iDirection, KVRITTRS_var& oTTRS);
  void GetAxisSystemPlaneTTRS(int iDirection, KVRITTRS_var& oTTRS);
  HRESULT CreateTTRSFromBRep(const KVRBaseUnknown_var& iElement, KVRITTRS_var& oTTRS);
  void SetPrismaticAxisSystemTTRS(int iDirection);
  void SetRevoluteAxisSystemTTRS(int iDirection);
  void SetComplexAxisSystemTTRS();
  // The vector operations of the constructions: products of the lines' directions and the
  // planes' normals, the plane's first direction replacing a product of parallel vectors; the
  // point where a plane meets a line (oPoint kept when they do not meet in one point).
  static void CrossLines(KVRMathVector& oVector, const KVRMathLine& iA, const KVRMathLine& iB);
  static void CrossLinePlane(KVRMathVector& oVector, const KVRMathLine& iLine,
                             const KVRMathPlane& iPlane);
  static void CrossPlanes(KVRMathVector& oVector, const KVRMathPlane& iA, const KVRMathPlane& iB);
  static void CrossPlaneLine(KVRMathVector& oVector, const KVRMathPlane& iPlane,
                             const KVRMathLine& iLine);
  static void IntersectPlaneLine(const KVRMathPlane& iPlane, const KVRMathLine& iLine,
                                 KVRMathPoint& oPoint);
  KVRIMf3DAxisSystem* AxisSystem() const { return _AxisSystem.get(); }
  KVRITTRS* ReferenceFrameTTRS() const { return _ReferenceFrameTTRS.get(); }
  KVRITTRS* AxisSystemTTRS() const { return _AxisSystemTTRS.get(); }
  const KVRUnicodeString& ConstrainedDOFText() const { return _ConstrainedDOFText; }

  // --- axis-system status ---
  HRESULT GetAxisSystemStatus(unsigned int* oStatus, KVRString& oRuleKey, KVRUnicodeString& oText);
  HRESULT SetReferenceFrameTTRS(KVRPathElement* iPath, KVRITTRS* iTTRS, KVRString& oRuleKey);
  void ReadAxisSystemAttribute();
  void ResolveAxisSystem();

  // The factories taken by the first initialisation that found them.
  KVRITTRSFactory* TTRSFactory() const { return _TTRSFactory.get(); }
  KVRIRGEFactory* RGEFactory() const { return _RGEFactory.get(); }
  KVRIMf3DAxisSystemFactory* AxisSystemFactory() const { return _AxisSystemFactory.get(); }
  // The part and the copy of the path given with SetPartAndPath.
  KVRIPrtPart* Part() const { return _Part.get(); }
  KVRPathElement* Path() const { return _Path.get(); }

  // --- legacy compartment model: editing, legacy texts, feature attributes ---
  HRESULT SetBoxText(int iBox, const KVRUnicodeString& iText);
  HRESULT GetNbDatumsInBox(int iBox, int* oCount);
  HRESULT GetModifier(int iBox, int iIndex, int* oCode);
  HRESULT SetModifier(int iBox, int iIndex, int iCode);
  HRESULT GetBoundaryValue(int iBox, int iIndex, double* oValue);
  HRESULT SetBoundaryValue(int iBox, int iIndex, double iValue);
  HRESULT GetDatumTranslation(int iBox, KVRBoolean* oFlag);
  HRESULT SetDatumTranslation(int iBox, KVRBoolean iFlag);
  HRESULT SetDatumTranslationFromText(const KVRUnicodeString& iText, int iBox);
  HRESULT GetFreeState(int iBox, KVRBoolean* oFlag);
  HRESULT SetFreeState(int iBox, KVRBoolean iFlag);
  HRESULT GetDegreesOfFreedom(int iBox, unsigned int* oMask);
  HRESULT SetDegreesOfFreedom(int iBox, unsigned int iMask);
  HRESULT SetAvailableIdentifiers(const KVRListValKVRUnicodeString& iIdentifiers,
                                  KVRITPSList* iAnnotations);
  // The 0-based position of the current identifier in oTexts; -1 for a box outside 1 to 3.
  int GetAvailableIdentifiers(int iBox, int iIndex, KVRListValKVRUnicodeString& oTexts);
  HRESULT SetIdentifier(int iBox, int* ioIndex, int iChoice);
  HRESULT StepDatumIndex(int iMode, int iBox, int* ioIndex);
  HRESULT GetAvailableModifiers(const KVRUnicodeString& iIdentifier,
                                KVRListValKVRUnicodeString& oTexts);
  HRESULT GetDegreesOfFreedomChoice(int iBox, int* oPosition);
  HRESULT ResetBoxes();
  HRESULT GetDatumFeaturesOfBox(int iBox, KVRListValKVRBaseUnknown_var& oObjects);
  HRESULT GetAxisSystemName(KVRUnicodeString& oText);
  // Fills the pool of identifiers (_TPSList, _AvailableIdentifiers) from the datums of the set.
  HRESULT CollectSetDatums();
  // The datums of the annotation's set as the vocabularies read them (the member above hides
  // the free function of that name inside the class).
  static KVRTPSDRFDatums CollectSetDatums(KVRITPS* iAnnotation,
                                          std::vector<KVRBaseUnknown_var>* oOthers = nullptr,
                                          bool iWithObjects = true,
                                          KVRTPSDRFDatums&& iStorage = {}) {
    return ::CollectSetDatums(iAnnotation, oOthers, iWithObjects, std::move(iStorage));
  }
  HRESULT ReadDRFAttributes();
  HRESULT WriteDRFAttributes();
  HRESULT WriteISOAttributes(const KVRUnicodeString& iText1, const KVRUnicodeString& iText2,
                             const KVRUnicodeString& iText3, KVRBoolean iSituationFeatures);
  HRESULT UpdateDRFFromTexts(KVRBaseUnknown* iFrame, const KVRUnicodeString& iText1,
                             const KVRUnicodeString& iText2, const KVRUnicodeString& iText3);
  // The ISO 5459:2011 read of the attributes into three texts (empty when inconsistent), and
  // the registration of the situation features of box iBox with its rebuilt text.
  HRESULT ReadISOAttributes(KVRUnicodeString oTexts[3]);
  HRESULT RegisterSituationFeatures(int iBox, const KVRUnicodeString& iText,
                                    KVRListValKVRBaseUnknown_var& ioFeatures);
  // The text of "FrameBoxBloc" parameter iBox as a new wide string that the caller frees.
  HRESULT ReadFrameBoxText(int iBox, wchar_t** oText);
  // --- display and unicity texts ---
  // The display texts of the three boxes: the stored texts in ISO 5459:2011 mode, the legacy
  // model otherwise. iNumberObject (may be null) decides number texts; iDisplayForm 1 keeps the
  // characters of the display, 0 writes the storage form.
  HRESULT GetBoxDisplayTexts(KVRUnicodeString& oText1, KVRUnicodeString& oText2,
                             KVRUnicodeString& oText3, KVRBaseUnknown* iNumberObject,
                             KVRBoolean iSymbols, KVRBoolean iConvertUnits, KVRBoolean iMarks,
                             int iDisplayForm);
  HRESULT GetStoredBoxDisplayTexts(KVRBaseUnknown* iNumberObject, int iDisplayForm,
                                   KVRUnicodeString& oText2, KVRUnicodeString& oText3);
  HRESULT GetLegacyBoxDisplayTexts(KVRUnicodeString& oText1, KVRUnicodeString& oText2,
                                   KVRUnicodeString& oText3, KVRBaseUnknown* iNumberObject,
                                   KVRBoolean iSymbols, KVRBoolean iConvertUnits,
                                   KVRBoolean iMarks, int iDisplayForm);
  // "(M)", "(L)", "(P)" and "><" as their symbol characters.
  KVRUnicodeString ReplaceModifierSymbols(const KVRUnicodeString& iText);
  // A length in meters in the unit the host displays lengths in.
  double ConvertLengthToDisplayUnit(double iLength);
  // The first occurrence of each separator character becomes ".".
  void NormalizeNumberSeparators(KVRUnicodeString& ioText);
  // The label of a datum with its contacting-feature and projected-extension marks.
  KVRUnicodeString GetDatumFeatureText(const KVRBaseUnknown_var& iDatum,
                                       KVRBoolean iCollectionOption, KVRBoolean iMarksOption,
                                       unsigned int iMode, KVRBoolean iValueTextOption = 1);
  HRESULT GetBoxTextsOfDRF(KVRBaseUnknown* iFrame, KVRUnicodeString& oText1,
                           KVRUnicodeString& oText2, KVRUnicodeString& oText3,
                           KVRUnicodeString& oUnicityText, KVRBoolean iFlag);
  HRESULT GetUnicityTextsOfSet(KVRBaseUnknown* iAnnotation, KVRListValKVRUnicodeString& oTexts,
                               KVRITPSList* oFrames);

  // The rest of the legacy model of a box (1 to 3) and the pool of identifiers with their
  // datums, for the callers that fill or show them.
  KVRRawColldouble& BoxBoundaryValues(int iBox) { return _BoxBoundaryValues.at(BoxAt(iBox)); }
  KVRBoolean& BoxTranslation(int iBox) { return _BoxTranslation.at(BoxAt(iBox)); }
  KVRBoolean& BoxFreeState(int iBox) { return _BoxFreeState.at(BoxAt(iBox)); }
  unsigned int& BoxDOFMaskOf(int iBox) { return _BoxDOFMask.at(BoxAt(iBox)); }
  KVRListValKVRUnicodeString& AvailableIdentifiers() { return _AvailableIdentifiers; }
  KVRITPSList_var& TPSList() { return _TPSList; }

  // --- semantic components ---
  // A new table of the components of the frame feature's attributes (the previous table of
  // *ioTable and its records are deleted first).
  HRESULT GetSemanticComponents(const KVRBaseUnknown_var& iAnnotation,
                                KVRSysSimpleHashTable** ioTable,
                                const KVRUnicodeString& iMaterialCondition);

private:
  // Parts of the display texts: the projected values of a box in the frame's format, the
  // decimal separator of the number object, the TTRS of a legacy identifier's datum and the
  // text of a boundary value.
  void ShowProjectedValuesInFrameFormat(int iBox, std::u16string& ioText);
  std::u16string DecimalSeparator(KVRBaseUnknown* iNumberObject, int iDisplayForm);
  KVRITTRSAdvanced_var LegacyDatumTTRS(const KVRUnicodeString& iIdentifier);
  KVRUnicodeString BoundaryValueText(double iValue, KVRBaseUnknown* iNumberObject,
                                     KVRBoolean iSymbols, KVRBoolean iConvertUnits,
                                     int iDisplayForm);

public:
private:
  static HRESULT RemoveTokensOfKinds(const KVRTPSDRFTextGrammar& iGrammar,
                                     const KVRUnicodeString& iText, const KVRRawCollint& iKinds,
                                     KVRUnicodeString& oText);
  // One pass of the options of a box (1 to 3).
  void ComputeBoxDegreesOfFreedomOptions(int iBox);
  // The ISO flag of the annotation's set (false without the general services).
  bool IsISOStandard();
  // The constructions of the classes; the spherical one is part of BuildAxisSystem.
  void BuildSphericalAxisSystem();
  void BuildCylindricalAxisSystem();
  void BuildPlanarAxisSystem();
  void BuildPrismaticAxisSystem();
  void BuildRevoluteAxisSystem();
  void BuildComplexAxisSystem();
  // Gives the axis to the factory, then OnAxisSystemCreated.
  void MakeAxisSystem(const KVRMathAxis& iAxis);
  // The TTRS the factory makes of the TTRS, when all exist; null otherwise.
  KVRITTRS_var CombineAxisSystemTTRS(const std::vector<KVRITTRS_var>& iTTRS);
  // The class checks of the status.
  void CheckSphericalAxisSystem(unsigned int* oStatus, KVRString& oRuleKey);
  void CheckCylindricalAxisSystem(int iDirection, unsigned int* oStatus, KVRString& oRuleKey);
  void CheckPlanarAxisSystem(int iDirection, unsigned int* oStatus, KVRString& oRuleKey);
  void CheckPrismaticAxisSystem(int iDirection, unsigned int* oStatus, KVRString& oRuleKey);
  void CheckRevoluteAxisSystem(int iDirection, unsigned int* oStatus, KVRString& oRuleKey);
  // Status 4 and the key of the stem in the set's standard.
  void FailCheck(const char* iStem, unsigned int* oStatus, KVRString& oRuleKey);

  // What one call reads of the frame's set: its datums, and the grammar over them that every
  // step of the call shares (the other frames of the set included).
  struct SetGrammar {
    // The grammar keeps the datums; the call reads them there, without a copy. With
    // iWithOthers, the set's annotations that are no datums are read in the same walk; without
    // iWithObjects, the datums hold no object (the steps that only read texts).
    // The datums' list is made in iStorage.
    SetGrammar(KVRITPS* iAnnotation, bool iWithOthers, bool iWithObjects,
               KVRTPSDRFDatums&& iStorage)
        : hasOthers(iWithOthers), hasObjects(iWithObjects),
          grammar(CollectSetDatums(iAnnotation, iWithOthers ? &others : nullptr, iWithObjects,
                                   std::move(iStorage))),
          datums(grammar.Datums()) {}
    // The normal form of a text (empty when the normalisation writes none), made once per call:
    // the analysis asks it of one text in several steps.
    const std::u16string& Normalised(const std::u16string& iText) const;
    // The others come first: the walk that reads the datums fills them.
    std::vector<KVRBaseUnknown_var> others;
    bool hasOthers = false;
    bool hasObjects = true;
    KVRTPSDRFTextGrammar grammar;
    const KVRTPSDRFDatums& datums;
    mutable std::vector<std::pair<std::u16string, std::u16string>> normalised;
  };
  // The datum references of a text: four parallel lists, one entry per identifier and per
  // collection.
  struct DatumReferences {
    KVRListValKVRUnicodeString datumFeatures;
    KVRListValKVRUnicodeString modifiers;
    KVRRawCollint collections;
    KVRListValKVRBaseUnknown_var datums;
    int Size() const { return datumFeatures.Size(); }
    bool Parallel() const {
      return collections.Size() == modifiers.Size() && modifiers.Size() == datumFeatures.Size() &&
             datumFeatures.Size() == datums.Size();
    }
    // The datum interface of an entry's object (null where it answers none), asked of the
    // object once for all the rules that read it.
    const KVRIQDMDatumSimple_var& SimpleDatum(int iEntry) const {
      if (simpleDatums.empty()) {
        simpleDatums.resize(static_cast<std::size_t>(datums.Size()) + 1);
        asked.assign(simpleDatums.size(), false);
      }
      const std::size_t at = static_cast<std::size_t>(iEntry);
      if (!asked.at(at)) {
        simpleDatums[at] = datums[iEntry];
        asked[at] = true;
      }
      return simpleDatums[at];
    }

  private:
    mutable std::vector<KVRIQDMDatumSimple_var> simpleDatums; // by entry, from 1
    mutable std::vector<bool> asked;
  };
  // How the rules of one CheckRules call report.
  struct RuleReport;
  // The reading of the frame's set that one top-level call shares with every step it calls:
  // the first scope of a call reads the set and makes the grammar, the scopes opened by the
  // steps it calls (public operations among them) use that one. It ends with the call: nothing
  // is kept from one call to the next.
  class CallScope {
  public:
    // What the steps read: the texts only; the datum objects too; the set's annotations that
    // are no datums as well, read in the same walk (when the scope starts the call). A step
    // that needs the objects under a call that read texts only reads the set for itself.
    enum Reading { Texts, Objects, ObjectsAndOthers };
    explicit CallScope(KVRTPSDRFServicesImpl& ioServices, Reading iReading = Objects);
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;
    const SetGrammar& operator*() const { return *_set; }
    const SetGrammar* operator->() const { return _set; }

  private:
    KVRTPSDRFServicesImpl& _services;
    std::optional<SetGrammar> _own;
    const SetGrammar* _set = nullptr;
  };

  HRESULT ResolveIdentifiers(const SetGrammar& iSet, const std::u16string& iText,
                             KVRListValKVRUnicodeString& oIdentifiers,
                             KVRListValKVRUnicodeString& oModifiers,
                             KVRListValKVRUnicodeString& oUnrecognised,
                             KVRListValKVRBaseUnknown_var& oObjects);
  HRESULT ParseDatumReferences(const SetGrammar& iSet, const std::u16string& iText,
                               DatumReferences& oReferences);
  HRESULT ReducePatternIdentifiers(const SetGrammar& iSet, const std::u16string& iText,
                                   KVRUnicodeString& oText);
  HRESULT GetSituationFeaturesOfText(const SetGrammar& iSet, const std::u16string& iText,
                                     unsigned int* iCompartment,
                                     KVRListValKVRBaseUnknown_var& oFeatures);
  HRESULT GetDatumTTRSOfText(const SetGrammar& iSet, const std::u16string& iText,
                             KVRListValKVRBaseUnknown_var& ioElements);
  // The TTRS that the factory makes of the datum TTRS of a text, with the situation features
  // of the text in box iBox when iSituationFeatures is set; null when none.
  KVRITTRS_var TTRSOfText(const SetGrammar& iSet, const std::u16string& iText, unsigned int iBox,
                          bool iSituationFeatures);

  HRESULT CheckRules(const SetGrammar& iSet, unsigned int iBox, const KVRUnicodeString& iText,
                     KVRBoolean iFirstFailure, unsigned int* oStatus, KVRUnicodeString& ioMessage);
  HRESULT CheckCFModifierRule(RuleReport& ioReport, const DatumReferences& iEntries,
                              const std::u16string& iNormalised);
  HRESULT CheckProjectedExtensionRule(RuleReport& ioReport, unsigned int iBox,
                                      const DatumReferences& iEntries,
                                      const std::u16string& iNormalised);
  HRESULT CheckRepeatedModifierRule(const SetGrammar& iSet, RuleReport& ioReport,
                                    const DatumReferences& iEntries,
                                    const std::u16string& iNormalised);
  HRESULT CheckDVModifierRule(const SetGrammar& iSet, RuleReport& ioReport,
                              const DatumReferences& iEntries, const std::u16string& iNormalised);
  HRESULT CheckOrientationConstraintRule(const SetGrammar& iSet, RuleReport& ioReport,
                                         unsigned int iBox, const DatumReferences& iEntries,
                                         std::u16string& ioNormalised);
  void CheckSituationModifierRule(const SetGrammar& iSet, RuleReport& ioReport, unsigned int iBox,
                                  const std::u16string& iModifier, const DatumReferences& iEntries);
  HRESULT CheckMaterialConditionRule(const SetGrammar& iSet, RuleReport& ioReport,
                                     const DatumReferences& iEntries,
                                     const std::u16string& iNormalised);

  HRESULT CheckUniquenessInSet(const SetGrammar& iSet, KVRUnicodeString& oOwnText,
                               KVRUnicodeString& oOtherText, KVRUnicodeString& oWarning);
  // The frame text of three compartment texts: those before the first empty one, joined by
  // "|"; and the number of those compartments.
  static std::u16string FrameText(const std::u16string iTexts[3]);
  static int CompartmentsOfFrame(const std::u16string iTexts[3]);
  // The TTRS and RGE factories of the annotation's container.
  void TakeTTRSFactories();
  // The axis-system factory of the root container of the annotation's document.
  void TakeAxisSystemFactory();
  static bool IsBox(int iBox) { return iBox >= 1 && iBox <= 3; }
  // The array position of a box; out of range (and refused by at()) outside 1 to 3.
  static std::size_t BoxAt(int iBox) {
    return IsBox(iBox) ? static_cast<std::size_t>(iBox - 1) : 3;
  }

  // --- legacy compartment model (helpers) ---
  // Box 1 to 3 and a position of its three parallel lists.
  bool IsPosition(int iBox, int iIndex) const;
  // The pool's annotation of an identifier (null when it is not in the pool).
  KVRBaseUnknown_var PoolAnnotation(const KVRUnicodeString& iIdentifier);
  void ParseLegacyBoxText(int iBox, const KVRUnicodeString& iText);
  void ParseLegacyItem(const std::u16string& iText, int iItem, int& oCode, double& oValue);
  void ParseLegacyModifier(const std::u16string& iItem, int& oCode, double& oValue);
  double DisplayValueToMeters(const KVRUnicodeString& iText);
  static double CurrentLengthToMeters(double iValue);
  void WriteLegacyAttributes();
  void ReadLegacyAttributes();
  // The text of a stored modifier code (datum iDatum for the projected codes).
  static KVRUnicodeString StoredModifierText(int iCode, const KVRBaseUnknown_var& iDatum);
  // Hands the frame's first TTRS to the axis-system TTRS as its related TTRS.
  void LinkAxisSystemTTRS();

  KVRITPS_var _TPS;
  KVRITPSList_var _TPSList;
  std::array<KVRListValKVRUnicodeString, 3> _BoxIdentifiers;
  KVRListValKVRUnicodeString _AvailableIdentifiers;
  std::array<KVRRawCollint, 3> _BoxModifiers;
  std::array<KVRRawColldouble, 3> _BoxBoundaryValues;
  std::array<KVRListValKVRUnicodeString, 3> _BoxDOFOptions;
  KVRListValKVRUnicodeString _FrameDOFOptions;
  std::array<KVRBoolean, 3> _BoxTranslation{};
  std::array<unsigned int, 3> _BoxDOFMask{};
  std::array<KVRBoolean, 3> _BoxFreeState{};
  KVRITTRS_var _AxisSystemTTRS;
  KVRITTRS_var _ReferenceFrameTTRS;
  KVRITTRSFactory_var _TTRSFactory;
  KVRIRGEFactory_var _RGEFactory;
  KVRIMf3DAxisSystem_var _AxisSystem;
  KVRBoolean _AxisSystemUpdate = 0;
  std::array<KVRITTRS_var, 3> _BoxTTRS;
  KVRITTRS_var _Boxes12TTRS;
  KVRITTRS_var _FrameTTRS;
  KVRITPSTTRSServices_var _TTRSServicesK2;
  KVRIMf3DAxisSystemFactory_var _AxisSystemFactory;
  std::array<int, 5> _InvarianceClass{6, 6, 6, 6, 6}; // order E
  std::array<KVRMathPlane, 5> _MRGEPlane;             // order E
  std::array<KVRTPSDRFPoint, 4> _MRGEPoint;           // box 1, 2, 3, frame
  std::array<KVRTPSDRFPoint, 5> _DisplayCentre;       // frame, 1, 2, 1+2, 3
  std::array<KVRMathLine, 5> _MRGELine;               // order E
  std::array<KVRTPSDRFPoint, 5> _MRGENormal;          // order E
  std::array<KVRTPSDRFPoint, 4> _MRGEDirection;       // box 1, 2, 3, frame
  KVRUnicodeString _ConstrainedDOFText;
  KVRIQDMTTRSFromSelection_var _QDMComponent66;
  KVRIPrtPart_var _Part;
  KVRPathElement_var _Path; // owned copy
  unsigned int _BoxDatumStatus = 1;
  KVRString _StatusRuleKey;
  KVRBoolean _FirstPass = 1;
  KVRTPSAxisSystemVisu_var _AxisSystemVisu;
  KVRIQDMDynamicManagerForDRFSituationFeatures_var _SituationFeaturesManager;
  std::array<KVRUnicodeString, 3> _BoxTexts;
  KVRIQDMNumFormatMangement_var _NumFormatManager;
  // The reading of the top-level call under way (null between calls).
  const SetGrammar* _callSet = nullptr;
  // The last reading's datum list, without objects: the next reading writes every field of
  // its entries over instead of asking the allocator for a list of the set's size, and of
  // texts, at every call. Nothing in it is read between calls.
  KVRTPSDRFDatums _datumStorage;
};
