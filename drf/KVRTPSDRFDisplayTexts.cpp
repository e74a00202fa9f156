// The texts a frame shows in its compartments, from the stored texts in ISO 5459:2011 mode or
// from the legacy model, and the unicity texts by which the frames of a set are compared.
#include "drf/KVRTPSDRFServicesImpl.h"

#include "drafting/KVRDrwCstTxt.h"
#include "drafting/KVRIProperty.h"
#include "feature/KVRISpecObject.h"
#include "knowledge/KVRParmDictionary.h"
#include "services/KVRIQDMServices.h"
#include "system/KVRAllocString.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMDatumSimple.h"
#include "tolerancing/KVRIQDMProjectedExtension.h"
#include "tolerancing/KVRITPSComponent.h"
#include "tolerancing/KVRITPSDatumFromCollection.h"
#include "tolerancing/KVRITPSDatumSimple.h"
#include "tolerancing/KVRITPSReferenceFrame.h"
#include "tolerancing/KVRITPSSet.h"
#include "tolerancing/KVRTPSSemanticGDTAdvance.h"
#include "ttrs/KVRITTRSAdvanced.h"
#include "ttrs/KVRITTRSList.h"

#include <cstdio>

namespace {

constexpr int kQDMGeneralServices = 56;
constexpr int kQDMDRFServices = 68;
constexpr int kDiameterRecord = 0;
constexpr int kLeastMaterialRecord = 25;
constexpr int kMaximumMaterialRecord = 26;
constexpr int kProjectedRecord = 27;
// Bit 8 of the geometry bit set: a spherical datum feature.
constexpr unsigned int kSphericalBit = 0x100;
constexpr char16_t kOrientationSymbol = u'\uF116';
constexpr char16_t kTranslationSymbol = u'\u25B7';
constexpr char16_t kFreeStateSymbol = u'\u24BB';
constexpr const char* kNumDisplayProperty = "TPSTolNumDisplay";

// The record constants are direct indices into SymbolList, so they must change together with the
// order of that table.
std::u16string Symbol(int iRecord) {
  return std::u16string(1, SymbolList[iRecord].character);
}

// The search resumes behind the inserted text, so a replacement that itself contains iFrom is not
// replaced again and the loop ends. iFrom must not be empty, because an empty pattern is found at
// every position and the loop would not stop.
void ReplaceAll(std::u16string& ioText, const std::u16string& iFrom, const std::u16string& iTo) {
  for (std::size_t at = ioText.find(iFrom); at != std::u16string::npos;
       at = ioText.find(iFrom, at + iTo.size()))
    ioText.replace(at, iFrom.size(), iTo);
}

// The texts of box 1, then of boxes 2 and 3 when not empty, joined by "|".
KVRUnicodeString UnicityText(const KVRUnicodeString iTexts[3]) {
  // Empty boxes 2 and 3 leave no separator behind: "A", "B", "" gives "A|B", and "A", "", "" gives
  // plain "A". Box 1 is taken even when empty, so a text can begin with "|".
  std::u16string text = iTexts[0].GetUnits();
  for (int box = 1; box < 3; ++box) {
    if (iTexts[box].GetUnits().empty())
      continue;
    text += u'|';
    text += iTexts[box].GetUnits();
  }
  return KVRUnicodeString(std::move(text));
}

// The ISO flag and level of an annotation's set; zeros without the general services.
int LevelOf(KVRITPS* iAnnotation) {
  // Only the level is handed back; the other two variables exist because the call fills them. The
  // 0 left by a failure sends FrameTexts to the frame's own texts.
  KVRBoolean standardVersion = 0, iso = 0;
  int level = 0;
  KVRIQDMServices_var services;
  if (SUCCEEDED(KVRQDMInstantiateComponent(kQDMGeneralServices, services.Out())) && services)
    services->GetStandardandSetInfo(iAnnotation, standardVersion, iso, level);
  return level;
}

// The frame's own compartment texts.
HRESULT OwnTexts(KVRITPSReferenceFrame* iFrame, KVRUnicodeString oTexts[3]) {
  // The pointers start as null so that the loop can tell a box the call did not fill. The strings
  // belong to this function and are released for each box, also when the call failed.
  wchar_t* wide[3] = {nullptr, nullptr, nullptr};
  const HRESULT hr = iFrame->GetBoxTexts(&wide[0], &wide[1], &wide[2]);
  for (int box = 0; box < 3; ++box) {
    if (SUCCEEDED(hr) && wide[box])
      oTexts[box].BuildFromWChar(wide[box]);
    KVRFreeWideString(wide[box]);
  }
  return hr;
}

// The display texts of the frame as a new services object reads it from its feature.
HRESULT ReadTexts(KVRITPS* iFrame, KVRUnicodeString oTexts[3]) {
  KVRIQDMDRFServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(kQDMDRFServices, services.Out())) || !services)
    return E_FAIL;
  // The frame has to be set before its attributes are read, and both steps come before the texts
  // are asked for.
  services->InitWithTPS(iFrame);
  services->ReadDRFAttributes();
  // Display form 1 without a number object lets the frame's own number display property choose the
  // decimal separator. Symbols stay off, so modifiers remain in their typed form such as "(M)",
  // which keeps the texts comparable.
  services->GetBoxDisplayTexts(oTexts[0], oTexts[1], oTexts[2], nullptr, 0, 0, 0, 1);
  return S_OK;
}

// The compartment texts of a frame: its own ones below level 2 (or when iRead is false), else
// those a services object reads.
HRESULT FrameTexts(KVRITPSReferenceFrame* iFrame, KVRITPS* iAnnotation, bool iRead,
                   KVRUnicodeString oTexts[3]) {
  if (!iRead || LevelOf(iAnnotation) < 2)
    return OwnTexts(iFrame, oTexts);
  return ReadTexts(iAnnotation, oTexts);
}

} // namespace

// In ISO 5459 mode box 1 is copied as stored, while boxes 2 and 3 pass through
// GetStoredBoxDisplayTexts, which may change units and decimal separators. Symbols are put in
// last, because the earlier steps look for the typed "(P)". Unit conversion on request applies
// only to the legacy path.
HRESULT KVRTPSDRFServicesImpl::GetBoxDisplayTexts(KVRUnicodeString& oText1,
                                                  KVRUnicodeString& oText2,
                                                  KVRUnicodeString& oText3,
                                                  KVRBaseUnknown* iNumberObject,
                                                  KVRBoolean iSymbols, KVRBoolean iConvertUnits,
                                                  KVRBoolean iMarks, int iDisplayForm) {
  if (!IsISO5459Mode())
    return GetLegacyBoxDisplayTexts(oText1, oText2, oText3, iNumberObject, iSymbols,
                                    iConvertUnits, iMarks, iDisplayForm);
  GetStoredBoxDisplayTexts(iNumberObject, iDisplayForm, oText2, oText3);
  oText1 = _BoxTexts[0];
  if (iSymbols) {
    oText1 = ReplaceModifierSymbols(oText1);
    oText2 = ReplaceModifierSymbols(oText2);
    oText3 = ReplaceModifierSymbols(oText3);
  }
  return S_OK;
}

// Each typed code shrinks to one character, so "A(M)" becomes "A" plus one symbol. "><" is
// replaced only as a pair; a single ">" stays as it is.
KVRUnicodeString KVRTPSDRFServicesImpl::ReplaceModifierSymbols(const KVRUnicodeString& iText) {
  std::u16string text = iText.GetUnits();
  ReplaceAll(text, u"(M)", Symbol(kMaximumMaterialRecord));
  ReplaceAll(text, u"(L)", Symbol(kLeastMaterialRecord));
  ReplaceAll(text, u"(P)", Symbol(kProjectedRecord));
  ReplaceAll(text, u"><", std::u16string(1, kOrientationSymbol));
  return KVRUnicodeString(std::move(text));
}

HRESULT KVRTPSDRFServicesImpl::GetStoredBoxDisplayTexts(KVRBaseUnknown* iNumberObject,
                                                        int iDisplayForm,
                                                        KVRUnicodeString& oText2,
                                                        KVRUnicodeString& oText3) {
  // Form 0 returns the stored texts untouched, so a box 3 is returned here even when box 2 is
  // empty. The other forms stop at the first empty box.
  if (iDisplayForm == 0) {
    oText2 = _BoxTexts[1];
    oText3 = _BoxTexts[2];
    return S_OK;
  }
  oText2 = KVRUnicodeString();
  oText3 = KVRUnicodeString();
  KVRUnicodeString* outputs[] = {&oText2, &oText3};
  std::u16string separator;
  for (int box = 2; box <= 3; ++box) {
    std::u16string text = _BoxTexts[box - 1].GetUnits();
    // A box 3 is not shown after an empty box 2.
    if (text.empty())
      break;
    // This must run before the separators are replaced: it searches for the plain text of each
    // extension, and a point already turned into a comma would prevent the match. The values it
    // inserts then get the same separator as the rest of the box.
    if (text.find(u"(P)") != std::u16string::npos && _NumFormatManager)
      ShowProjectedValuesInFrameFormat(box, text);
    // The separator is looked up only once a text has a point, and a separator found for box 2 is
    // reused for box 3. An empty result means that points stay points.
    if (text.find(u'.') != std::u16string::npos && separator.empty())
      separator = DecimalSeparator(iNumberObject, iDisplayForm);
    if (!separator.empty())
      ReplaceAll(text, u".", separator);
    *outputs[box - 2] = KVRUnicodeString(std::move(text));
  }
  return S_OK;
}

// Rewrites projected values in the frame's number format when its unit differs from that of the
// set. Each early return leaves ioText as stored, so a missing set, format or datum list costs
// only the reformatting, not the text.
void KVRTPSDRFServicesImpl::ShowProjectedValuesInFrameFormat(int iBox, std::u16string& ioText) {
  KVRUnicodeString frameUnit, setUnit;
  _NumFormatManager->GetFormatUnitName(frameUnit, 0);
  KVRITPSSet_var set;
  if (!_TPS || FAILED(_TPS->GetSet(set.OutTyped())) || !set)
    return;
  KVRIQDMNumFormatMangement_var setFormat = set;
  if (!setFormat)
    return;
  setFormat->GetFormatUnitName(setUnit, 0);
  if (frameUnit.GetUnits() == setUnit.GetUnits())
    return;
  // The frame is reached through the number format object, so this works only when that object is
  // a reference frame as well.
  KVRITPSReferenceFrame_var frame = _NumFormatManager;
  KVRListValKVRBaseUnknown_var datums;
  if (!frame || FAILED(frame->GetBoxDatums(iBox, datums)))
    return;
  for (int i = datums.Size(); i >= 1; --i) {
    KVRIQDMProjectedExtension_var extension = datums[i];
    if (!extension)
      continue;
    KVRUnicodeString plain, formatted;
    extension->GetText(1, nullptr, plain);
    extension->GetText(1, _NumFormatManager.get(), formatted);
    const std::u16string& from = plain.GetUnits();
    // An empty plain text is treated as not found, since find would report position 0 and the
    // formatted value would be inserted at the front of the box.
    const std::size_t at = from.empty() ? std::u16string::npos : ioText.find(from);
    if (at != std::u16string::npos)
      ioText.replace(at, from.size(), formatted.GetUnits());
  }
}

// Finds the separator by formatting the sample "1.1" and looking at its second character: "1,1"
// gives ",". An unchanged "1.1", or a result shortened to one character, gives an empty string,
// which tells the caller to replace nothing.
std::u16string KVRTPSDRFServicesImpl::DecimalSeparator(KVRBaseUnknown* iNumberObject,
                                                       int iDisplayForm) {
  KVRBaseUnknown_var object(iNumberObject);
  // The frame stands in for a missing number object only in form 1, and only if it carries the
  // display property. Without that property the texts keep their points.
  if (!object && iDisplayForm == 1 && _TPS) {
    KVRIProperty_var properties = _TPS;
    if (properties && properties->is_property_defined(kNumDisplayProperty))
      object = MakeBaseUnknownVar(_TPS.get());
  }
  if (!object)
    return std::u16string();
  KVRUnicodeString sample("1.1");
  int count = 0;
  KVRTPSSemanticGDTAdvance::ReplaceTrailingZeroAndSeparator(object.get(), sample, count);
  const std::u16string& units = sample.GetUnits();
  if (units.size() < 2 || units[1] == u'.')
    return std::u16string();
  return std::u16string(1, units[1]);
}

// Builds each box from its parallel lists: identifiers joined by "-", each followed by its
// modifier and, for codes 2 and 4, a bracketed boundary value. Flags and degrees of freedom that
// concern the whole box come after the last datum. Identifiers A and B with codes 1 and 0 give
// "A(M)-B" when symbols are off.
HRESULT KVRTPSDRFServicesImpl::GetLegacyBoxDisplayTexts(KVRUnicodeString& oText1,
                                                        KVRUnicodeString& oText2,
                                                        KVRUnicodeString& oText3,
                                                        KVRBaseUnknown* iNumberObject,
                                                        KVRBoolean iSymbols,
                                                        KVRBoolean iConvertUnits, KVRBoolean,
                                                        int iDisplayForm) {
  if (!_TPS)
    return E_FAIL;
  KVRUnicodeString* outputs[] = {&oText1, &oText2, &oText3};
  for (int box = 1; box <= 3; ++box) {
    const std::size_t at = static_cast<std::size_t>(box - 1);
    const KVRListValKVRUnicodeString& identifiers = _BoxIdentifiers[at];
    const KVRRawCollint& modifiers = _BoxModifiers[at];
    const KVRRawColldouble& values = _BoxBoundaryValues[at];
    // Codes and values are matched to identifiers by position, so a list of another length is
    // ignored for the whole box. Without usable codes only the joined identifiers appear, even if
    // there are values.
    const bool coded = modifiers.Size() == identifiers.Size();
    const bool valued = values.Size() == identifiers.Size();
    std::u16string text;
    for (int k = 1; k <= identifiers.Size(); ++k) {
      if (k > 1)
        text += u'-';
      text += identifiers[k].GetUnits();
      if (!coded)
        continue;
      const int code = modifiers[k];
      // Codes 1 and 2 share the (M) mark and codes 3 and 4 the (L) mark; the even code of each
      // pair also opens a bracket. Code 2 with a value thus gives "(M)[...]", while code 1 stops
      // after "(M)".
      if (code == 1 || code == 2)
        text += iSymbols ? Symbol(kMaximumMaterialRecord) : u"(M)";
      else if (code == 3 || code == 4)
        text += iSymbols ? Symbol(kLeastMaterialRecord) : u"(L)";
      else if (code == 5)
        text += u"[BSC]";
      else if (code == 6)
        text += u"[BASIC]";
      if (code != 2 && code != 4)
        continue;
      std::u16string opening = u"[", mark;
      // The diameter mark needs the datum's TTRS from the pool. When it is not found, the bracket
      // opens as plain "[" and the value follows directly.
      if (KVRITTRSAdvanced_var advanced = LegacyDatumTTRS(identifiers[k])) {
        mark = iSymbols ? Symbol(kDiameterRecord) : u"(/)";
        KVRITTRS_var ttrs = advanced;
        const int kind = ttrs ? ttrs->GetCompositionKind() : 0;
        int geometryCode = 0;
        // The starting value 2 does not contain the spherical bit, so bits that are never filled
        // in cannot produce "[S".
        unsigned int bits = 2;
        if (kind == 0)
          advanced->GetGeometrySubType(&geometryCode);
        else
          advanced->GetGeometryBits(&bits);
        // A TTRS of composition kind 0 is recognised as spherical by subtype 2, any other kind by
        // its bit set. The bracket then reads "[S" plus the diameter mark, for example "[S(/)"
        // when symbols are off.
        if ((kind == 0 && geometryCode == 2) || (kind != 0 && (bits & kSphericalBit) != 0))
          opening = u"[S";
      }
      text += opening + mark;
      if (valued)
        text += BoundaryValueText(values[k], iNumberObject, iSymbols, iConvertUnits, iDisplayForm)
                    .GetUnits();
      text += u']';
    }
    // Passing a number object leaves out the translation and free state marks, but not the degrees
    // of freedom.
    if (_BoxTranslation[at] && !iNumberObject)
      text += iSymbols ? std::u16string(1, kTranslationSymbol) : u">";
    if (_BoxFreeState[at] && !iNumberObject)
      text += iSymbols ? std::u16string(1, kFreeStateSymbol) : u"(F)";
    if (_BoxDOFMask[at] != 0 && _ReferenceFrameTTRS) {
      KVRUnicodeString degrees;
      GetDegreesOfFreedomText(degrees, _BoxDOFMask[at]);
      text += degrees.GetUnits();
    }
    *outputs[at] = KVRUnicodeString(std::move(text));
  }
  return S_OK;
}

KVRITTRSAdvanced_var KVRTPSDRFServicesImpl::LegacyDatumTTRS(const KVRUnicodeString& iIdentifier) {
  // The pool is read by position in both lists: a missing partner reads as no datum.
  const int position = _AvailableIdentifiers.Locate(iIdentifier);
  // Locate counts from 1 with 0 for not found, whereas the annotation list counts from 0: position
  // 3 reads entry 2. Only the first TTRS of the annotation is used.
  if (position < 1 || !_TPSList || position > _TPSList->Size())
    return KVRITTRSAdvanced_var();
  KVRITPS_var datum = _TPSList->At(position - 1);
  KVRITTRSList_var list;
  if (!datum || FAILED(datum->GetTTRS(list.OutTyped())) || !list || list->Size() == 0)
    return KVRITTRSAdvanced_var();
  return KVRITTRSAdvanced_var(list->At(0));
}

// The number comes from the object's number format if it has one, otherwise from "%g". The
// separator step follows, and form 0 finally turns separators back into points. _TPS must be set
// when no number object is given; the legacy builder checks this first.
KVRUnicodeString KVRTPSDRFServicesImpl::BoundaryValueText(double iValue,
                                                          KVRBaseUnknown* iNumberObject,
                                                          KVRBoolean iSymbols,
                                                          KVRBoolean iConvertUnits,
                                                          int iDisplayForm) {
  KVRBaseUnknown_var object(iNumberObject);
  if (!object)
    object = MakeBaseUnknownVar(_TPS.get());
  KVRUnicodeString text;
  KVRIQDMNumFormatMangement_var format = object;
  if (!format) {
    double value = iValue;
    if (iConvertUnits)
      value = ConvertLengthToDisplayUnit(value);
    // The threshold is applied after the unit conversion, so it is compared in the unit shown:
    // 0.0005 is written as "0".
    if (!iNumberObject && iSymbols && value < 0.001)
      value = 0.0;
    char buffer[64];
    // "%g" keeps six significant digits, so 12.3456789 is written as 12.3457, and it switches to
    // an exponent for very small values such as 1e-05.
    std::snprintf(buffer, sizeof buffer, "%g", value);
    text = KVRUnicodeString(buffer);
  } else if (iConvertUnits) {
    // The format is given millimetres, hence the factor 1000 on a length held in metres.
    text = format->GetValueStringAsPerFormat(iValue * 1000.0, 0, 0);
  }
  if (object) {
    int count = 0;
    KVRTPSSemanticGDTAdvance::ReplaceTrailingZeroAndSeparator(object.get(), text, count);
  }
  if (iDisplayForm == 0)
    NormalizeNumberSeparators(text);
  return text;
}

// Lengths come in as metres and the current unit is recognised by its name. Without a length type
// the result is 0; an unreadable or unlisted unit falls back to millimetres, so 0.0254 gives 25.4.
double KVRTPSDRFServicesImpl::ConvertLengthToDisplayUnit(double iLength) {
  KVRParmDictionary* dictionary = KVRVuyGlobalFunctions::GetParmDictionary();
  KVRIVuyMagnitude_var length = dictionary ? dictionary->LengthType() : KVRIVuyMagnitude_var();
  if (!length)
    return 0.0;
  KVRISpecObject_var unit;
  KVRUnicodeString name;
  if (FAILED(length->GetCurrentUnit(unit.OutTyped())) || !unit || FAILED(unit->GetName(name)))
    return iLength * 1000.0;
  // Each factor is the number of units in one metre: 0.0254 gives 25.4 for MM and 1 for INCH.
  // Names are compared exactly, including case, and the F_I_ names share the factor of the foot.
  static const struct {
    const char* name;
    double factor;
  } kFactors[] = {{"MM", 1000.0},          {"METER", 1.0},           {"CM", 100.0},
                  {"KM", 0.001},           {"INCH", 39.370078740157}, {"FOOT", 3.2808398950131},
                  {"F_I_F64", 3.2808398950131}, {"F_I_F16", 3.2808398950131},
                  {"F_I_DEC", 3.2808398950131}};
  const std::string text = name.ConvertToUTF8();
  for (const auto& entry : kFactors)
    if (text == entry.name)
      return iLength * entry.factor;
  return iLength * 1000.0;
}

void KVRTPSDRFServicesImpl::NormalizeNumberSeparators(KVRUnicodeString& ioText) {
  std::u16string text = ioText.GetUnits();
  if (text.empty())
    return;
  // An exponent keeps its sign: only the characters before the exponent mark are looked at.
  const std::size_t end = std::min(text.find_first_of(u"eE"), text.size());
  static constexpr char16_t kSeparators[] = u"/:()\\,<>X*;+[]-_ ";
  for (const char16_t* s = kSeparators; *s; ++s) {
    // A character that is missing gives npos, which is never below end, so this one comparison
    // covers both a missing character and one in the exponent. In "1,5e-07" the end is 3: the
    // comma at 1 becomes a point and the minus at 4 stays.
    const std::size_t at = text.find(*s);
    if (at < end)
      text[at] = u'.';
  }
  ioText = KVRUnicodeString(std::move(text));
}

// The label is the base: without one the result is empty and no mark is added. A collection may
// then rewrite the label, and marks follow in a fixed order, "[CF]" before the projected values,
// so a contacting datum A reads "A[CF]".
KVRUnicodeString KVRTPSDRFServicesImpl::GetDatumFeatureText(const KVRBaseUnknown_var& iDatum,
                                                            KVRBoolean iCollectionOption,
                                                            KVRBoolean iMarksOption,
                                                            unsigned int iMode,
                                                            KVRBoolean iValueTextOption) {
  KVRITPS_var annotation = iDatum;
  KVRITPSDatumSimple_var datum = iDatum;
  if (!iDatum || !annotation || !datum)
    return KVRUnicodeString();
  wchar_t* wide = nullptr;
  KVRUnicodeString label;
  if (SUCCEEDED(datum->GetLabel(&wide)) && wide)
    label.BuildFromWChar(wide);
  KVRFreeWideString(wide);
  if (label.GetUnits().empty())
    return KVRUnicodeString();
  if (KVRITPSDatumFromCollection_var collection = iDatum)
    collection->GetCollectionText(iCollectionOption, label);
  std::u16string text = label.GetUnits();
  KVRIQDMDatumSimple_var simple = iDatum;
  if (!iMarksOption || !simple)
    return KVRUnicodeString(std::move(text));
  KVRBoolean contacting = 0;
  simple->IsContactingFeature(&contacting);
  if (contacting)
    text += u"[CF]";
  KVRIQDMProjectedExtension_var extension = iDatum;
  KVRBoolean projected = 0;
  // Mode 1 leaves out the projected values but keeps "[CF]". The projection query counts only when
  // it succeeds.
  if (iMode != 1 && extension && SUCCEEDED(extension->IsProjected(&projected)) && projected) {
    KVRUnicodeString values;
    extension->GetText(iValueTextOption, nullptr, values);
    text += values.GetUnits();
  }
  return KVRUnicodeString(std::move(text));
}

HRESULT KVRTPSDRFServicesImpl::GetBoxTextsOfDRF(KVRBaseUnknown* iFrame, KVRUnicodeString& oText1,
                                                KVRUnicodeString& oText2,
                                                KVRUnicodeString& oText3,
                                                KVRUnicodeString& oUnicityText,
                                                KVRBoolean iFlag) {
  if (!iFrame)
    return E_FAIL;
  // The outputs are cleared before the interfaces are checked, so an object that is not a frame
  // leaves no old texts behind. A null frame returns earlier and leaves them untouched.
  oText1 = oText2 = oText3 = oUnicityText = KVRUnicodeString();
  KVRITPSReferenceFrame_var frame = iFrame;
  KVRITPS_var annotation = iFrame;
  if (!frame || !annotation)
    return E_FAIL;
  KVRUnicodeString texts[3];
  // A zero flag forces the frame's own texts whatever the level. The outputs are filled before the
  // result is returned, so callers must look at it before using the texts.
  const HRESULT hr = FrameTexts(frame, annotation, iFlag != 0, texts);
  oText1 = texts[0];
  oText2 = texts[1];
  oText3 = texts[2];
  oUnicityText = UnicityText(texts);
  return hr;
}

// Texts are appended in set order to whatever oTexts holds. Annotations that are not frames, or
// whose texts cannot be read, are passed over, so a set without frames still succeeds and adds
// nothing.
HRESULT KVRTPSDRFServicesImpl::GetUnicityTextsOfSet(KVRBaseUnknown* iAnnotation,
                                                    KVRListValKVRUnicodeString& oTexts,
                                                    KVRITPSList* oFrames) {
  KVRITPS_var annotation = iAnnotation;
  KVRITPSSet_var set;
  KVRITPSList_var annotations;
  if (!iAnnotation || !annotation || FAILED(annotation->GetSet(set.OutTyped())) || !set ||
      FAILED(set->GetAnnotations(annotations.OutTyped())) || !annotations)
    return E_FAIL;
  for (int i = 0, count = annotations->Size(); i < count; ++i) {
    KVRBaseUnknown_var item;
    if (FAILED(annotations->Item(i, item.OutTyped())) || !item)
      continue;
    KVRITPSReferenceFrame_var frame = item;
    KVRITPS_var frameAnnotation = item;
    if (!frame || !frameAnnotation)
      continue;
    KVRUnicodeString texts[3];
    if (FAILED(FrameTexts(frame, frameAnnotation, true, texts)))
      continue;
    oTexts.Append(UnicityText(texts));
    if (!oFrames)
      continue;
    // A frame is listed only if it is also a component, so the positions in oFrames match those in
    // oTexts only while that holds for each frame and both lists began empty.
    if (KVRITPSComponent_var component = item)
      oFrames->Add(oFrames->Size(), component.get());
  }
  return S_OK;
}
