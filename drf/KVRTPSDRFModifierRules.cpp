// The modifier rules of ISO 5459:2011 compartment texts, checked on the datums' TTRS: contacting
// features, projected extensions, repeated modifiers, distance variables, orientation
// constraints, situation modifiers and material conditions; and the type of a simple datum.
#include "drf/KVRTPSDRFServicesImpl.h"

#include "feature/KVRISpecAttrAccess.h"
#include "system/KVRMsgCatalog.h"
#include "tolerancing/KVRIQDMDatumSimple.h"
#include "tolerancing/KVRIQDMProjectedExtension.h"
#include "tolerancing/KVRITPSDimVisu.h"
#include "tolerancing/KVRITPSDimensionValue.h"
#include "ttrs/KVRITTRSAdvanced.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/KVRMathRGE.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kRulesCatalog = "KVRTPSRules";

// An empty iPart counts as contained in any text, since find then returns 0.
bool Contains(const std::u16string& iText, std::u16string_view iPart) {
  return iText.find(iPart) != std::u16string::npos;
}

// The result refers to the characters inside iText and the rules keep it in references, so iText
// must outlive them: do not keep the result for a temporary.
const std::u16string& Units(const KVRUnicodeString& iText) {
  return iText.GetUnits();
}

bool OneOf(int iValue, std::initializer_list<int> iValues) {
  return std::find(iValues.begin(), iValues.end(), iValue) != iValues.end();
}

// The text of a key of the rules catalog, without parameters.
KVRUnicodeString RulesText(const char* iKey) {
  return KVRMsgCatalog::BuildMessage(kRulesCatalog, iKey);
}

// The keys are catalog keys and must keep their exact spelling, including the small c of the
// second one. A class outside 0 to 5, such as the 6 of a missing TTRS, gives an empty key.
const char* ClassKey(int iClass) {
  static const char* const kKeys[] = {"SphericalClass", "Cylindricalclass", "PlanarClass",
                                      "PrismaticClass", "RevoluteClass",    "ComplexClass"};
  return iClass >= 0 && iClass <= 5 ? kKeys[iClass] : "";
}

// "PT", "SL" or "PL" of a situation modifier.
std::string SituationName(const std::u16string& iModifier) {
  // Takes the two letters behind the bracket, so "[PT]" gives PT. The result becomes part of the
  // rule keys.
  return KVRUnicodeString(iModifier.substr(1, 2)).ConvertToUTF8();
}

// Class 6 is the answer for a null TTRS, and also when the call leaves the value unset.
int InvarianceClassOf(KVRITTRS* iTTRS) {
  int cls = 6;
  if (iTTRS)
    iTTRS->GetInvarianceClass(&cls);
  return cls;
}

} // namespace

// The report of one CheckRules call: its mode, the caller's status and message, and whether a
// rule has stopped the first-failure scan.
struct KVRTPSDRFServicesImpl::RuleReport {
  // The status and the message belong to the caller and must outlive the report. In collect mode
  // the message grows from rule to rule, and from box to box when the caller passes the same one
  // again.
  bool firstFailure;
  unsigned int* status;
  KVRUnicodeString& message;

  // In first-failure mode a rule stops once it has reported.
  bool Stopped() const { return firstFailure && *status != 1; }

  // A violation: the status becomes 4; in first-failure mode the message is the catalog text of
  // the key (".Error" appended where it lacks it) with iParameters, in collect mode the item
  // "key;field;..." is appended to the message. A violation marked first-failure only reports
  // nothing in collect mode.
  void Report(const std::string& iKey, const std::vector<KVRUnicodeString>& iParameters,
              const std::vector<KVRUnicodeString>& iFields, bool iFirstFailureOnly = false,
              bool iWrite = true) {
    // This return comes before the status is set, so a violation marked first-failure only leaves
    // no trace at all in collect mode.
    if (iFirstFailureOnly && !firstFailure)
      return;
    *status = 4;
    if (firstFailure) {
      // Without iWrite the status still becomes 4, but an earlier message is kept. Collect mode
      // does not look at iWrite.
      if (!iWrite)
        return;
      const std::string suffix = ".Error";
      std::string key = iKey;
      // The size is compared first because the subtraction is unsigned and would wrap for a key
      // shorter than the suffix. TPSRuleActiveCFModifier becomes TPSRuleActiveCFModifier.Error,
      // while a key that already ends so stays as it is.
      if (key.size() < suffix.size() ||
          key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0)
        key += suffix;
      message =
          KVRMsgCatalog::BuildMessage(kRulesCatalog, key.c_str(), iParameters.data(),
                                      static_cast<int>(iParameters.size()), KVRUnicodeString());
      return;
    }
    // Items are separated by a blank and fields by a semicolon, so two violations read
    // "TPSRuleActiveCFModifier;A TPSRuleInvalidFOS_MMC;B".
    KVRString item(iKey);
    for (const KVRUnicodeString& field : iFields)
      item += KVRString(";") + KVRString(field);
    if (message.IsNull())
      message = item.ConvertToUnicodeString();
    else
      message += KVRUnicodeString(" ") + item.ConvertToUnicodeString();
  }
};

// The entry for callers without a grammar at hand: the call scope supplies it, and the overload
// below does the work.
HRESULT KVRTPSDRFServicesImpl::GetDatumTTRSOfText(const KVRUnicodeString& iText,
                                                  KVRListValKVRBaseUnknown_var& ioElements) {
  if (iText.IsNull())
    return E_INVALIDARG;
  const CallScope set(*this);
  return GetDatumTTRSOfText(*set, iText.GetUnits(), ioElements);
}

// Appends the first TTRS of each simple datum named in the text to ioElements. Identifiers without
// an object, objects that are not simple datums and datums without a TTRS are passed over. When
// nothing remains, as after a failed tokenisation, the result is E_FAIL and ioElements is
// unchanged.
HRESULT KVRTPSDRFServicesImpl::GetDatumTTRSOfText(const SetGrammar& iSet,
                                                  const std::u16string& iText,
                                                  KVRListValKVRBaseUnknown_var& ioElements) {
  if (iText.empty())
    return E_INVALIDARG;
  // The objects of the text's identifiers, as ResolveIdentifiers lists them.
  KVRListValKVRBaseUnknown_var objects;
  const KVRTPSDRFTokens* tokens = nullptr;
  if (SUCCEEDED(iSet.grammar.Tokenize(iText, tokens)) && tokens)
    for (const KVRTPSDRFToken& token : *tokens)
      if (token.kind == KVRTPSDRFIdentifier && !token.text.empty())
        if (const KVRBaseUnknown_var* object = KVRTPSDRFObjectOfIdentifier(iSet.datums, token.text))
          objects.Append(*object);
  KVRListValKVRBaseUnknown_var found;
  for (int o = 1; o <= objects.Size(); ++o) {
    KVRIQDMDatumSimple_var datum = objects[o];
    KVRITPS_var annotation = objects[o];
    if (!datum || !annotation)
      continue;
    KVRITTRSList_var list;
    if (FAILED(annotation->GetTTRS(list.OutTyped())) || !list || list->Size() == 0)
      continue;
    // This list counts from 0, while the object lists around it count from 1.
    if (KVRITTRS_var first = list->At(0))
      found.Append(KVRBaseUnknown_var(first.get()));
  }
  if (found.Size() == 0)
    return E_FAIL;
  ioElements.Append(found);
  return S_OK;
}

// Builds one TTRS from the datums of a text and, on request, from its situation features for the
// box. Null without a factory or without any element. A caller that passes false for the situation
// features can give box 0, as the box is then not used.
KVRITTRS_var KVRTPSDRFServicesImpl::TTRSOfText(const SetGrammar& iSet, const std::u16string& iText,
                                               unsigned int iBox, bool iSituationFeatures) {
  KVRITTRS_var ttrs;
  if (!_TTRSFactory)
    return ttrs;
  KVRListValKVRBaseUnknown_var elements;
  // The result code is not needed: a failure leaves the list without datums, and situation
  // features may still fill it.
  GetDatumTTRSOfText(iSet, iText, elements);
  if (iSituationFeatures)
    GetSituationFeaturesOfText(iSet, iText, &iBox, elements);
  // The factory passes over null entries: without one TTRS it makes none, and is not asked.
  bool any = false;
  for (int e = 1; e <= elements.Size() && !any; ++e)
    any = elements[e].get() != nullptr;
  if (any)
    _TTRSFactory->CreateTTRS(elements, ttrs, 0);
  return ttrs;
}

// Opens the call scope for a single check. CheckRulesOfBoxes opens one scope itself and calls the
// overload below for its three boxes.
HRESULT KVRTPSDRFServicesImpl::CheckRules(unsigned int iBox, const KVRUnicodeString& iText,
                                          KVRBoolean iFirstFailure, unsigned int* oStatus,
                                          KVRUnicodeString& ioMessage) {
  if (!IsBox(static_cast<int>(iBox)) || !oStatus)
    return E_INVALIDARG;
  if (iText.IsNull())
    return E_FAIL;
  const CallScope set(*this);
  return CheckRules(*set, iBox, iText, iFirstFailure, oStatus, ioMessage);
}

// Runs the rules in a fixed order on one parsed text. In first-failure mode the scan ends at the
// first rule that reports; in collect mode all rules run. The result is E_FAIL as soon as
// ioMessage holds something, even from an earlier call, so a caller who wants the verdict on this
// text alone must pass a null message.
HRESULT KVRTPSDRFServicesImpl::CheckRules(const SetGrammar& iSet, unsigned int iBox,
                                          const KVRUnicodeString& iText, KVRBoolean iFirstFailure,
                                          unsigned int* oStatus, KVRUnicodeString& ioMessage) {
  if (!IsBox(static_cast<int>(iBox)) || !oStatus)
    return E_INVALIDARG;
  if (iText.IsNull())
    return E_FAIL;
  // A text that fails normalisation leaves the normal form empty: every rule then passes it,
  // its faults being those of the diagnostics.
  std::u16string normalised = iSet.Normalised(Units(iText));
  DatumReferences entries;
  ParseDatumReferences(iSet, normalised, entries);
  if (!entries.Parallel())
    return E_FAIL;
  RuleReport report{iFirstFailure != 0, oStatus, ioMessage};
  // Only first-failure mode resets the status. In collect mode the caller sets it to 1 beforehand,
  // so that a violation of an earlier box is not lost.
  if (report.firstFailure)
    *oStatus = 1;
  if (!report.Stopped())
    CheckCFModifierRule(report, entries, normalised);
  if (!report.Stopped())
    CheckProjectedExtensionRule(report, iBox, entries, normalised);
  if (!report.Stopped())
    CheckRepeatedModifierRule(iSet, report, entries, normalised);
  if (!report.Stopped())
    CheckDVModifierRule(iSet, report, entries, normalised);
  // This rule may shorten the normalised text, so its place in the order matters. The entries are
  // not parsed again and keep the modifiers they had.
  if (!report.Stopped())
    CheckOrientationConstraintRule(iSet, report, iBox, entries, normalised);
  // The order of the three modifiers decides which violation is reported first in first-failure
  // mode.
  if (!normalised.empty() && entries.Parallel())
    for (const char16_t* modifier : {u"[PT]", u"[SL]", u"[PL]"})
      if (!report.Stopped())
        CheckSituationModifierRule(iSet, report, iBox, modifier, entries);
  if (!report.Stopped())
    CheckMaterialConditionRule(iSet, report, entries, normalised);
  return ioMessage.IsNull() ? S_OK : E_FAIL;
}

// The mark [CF] and the contacting property of the datum must agree, and either one without the
// other is a violation. Entries without a simple datum are skipped. The result code tells only
// whether the rule could run: violations go to the report.
HRESULT KVRTPSDRFServicesImpl::CheckCFModifierRule(RuleReport& ioReport,
                                                   const DatumReferences& iEntries,
                                                   const std::u16string& iNormalised) {
  if (iNormalised.empty())
    return E_FAIL;
  for (int e = 1; e <= iEntries.Size() && !ioReport.Stopped(); ++e) {
    const KVRUnicodeString& feature = iEntries.datumFeatures[e];
    const KVRIQDMDatumSimple_var& datum = iEntries.SimpleDatum(e);
    if (feature.IsNull() || !datum)
      continue;
    KVRBoolean contacting = 0;
    datum->IsContactingFeature(&contacting);
    const bool marked = Contains(Units(iEntries.modifiers[e]), u"[CF]");
    if (!contacting && marked)
      ioReport.Report("TPSRuleActiveCFModifier", {feature}, {feature});
    if (contacting && !marked)
      ioReport.Report("TPSRuleInactiveCFModifier", {feature}, {feature});
  }
  return S_OK;
}

// The mark (P) must match the projected extension of the datum. On a datum without an extension
// the mark is a violation. On a datum with one, box 1 must not carry the mark, which is reported
// in first-failure mode only, while boxes 2 and 3 must carry it together with the text of the
// extension.
HRESULT KVRTPSDRFServicesImpl::CheckProjectedExtensionRule(RuleReport& ioReport, unsigned int iBox,
                                                           const DatumReferences& iEntries,
                                                           const std::u16string& iNormalised) {
  if (iNormalised.empty())
    return E_FAIL;
  for (int e = 1; e <= iEntries.Size() && !ioReport.Stopped(); ++e) {
    const KVRUnicodeString& feature = iEntries.datumFeatures[e];
    const std::u16string& modifiers = Units(iEntries.modifiers[e]);
    const KVRIQDMDatumSimple_var& datum = iEntries.SimpleDatum(e);
    if (feature.IsNull() || !datum)
      continue;
    KVRBoolean projected = 0;
    datum->HasProjectedExtension(&projected);
    const bool marked = Contains(modifiers, u"(P)");
    if (!projected) {
      if (!modifiers.empty() && marked)
        ioReport.Report("TPSRuleActiveProjExtModifier", {feature}, {feature});
      continue;
    }
    if (!marked) {
      if (iBox != 1)
        ioReport.Report("TPSRuleInactiveProjExtModifier", {feature}, {feature});
      continue;
    }
    if (iBox == 1) {
      ioReport.Report("TPSRuleInvalidBox1ProjExt.Error", {feature}, {}, true);
      continue;
    }
    KVRUnicodeString values;
    if (KVRIQDMProjectedExtension_var extension = datum)
      extension->GetText(1, nullptr, values);
    // A null text means that the extension gives nothing to show. Otherwise the text must stand in
    // the modifiers exactly as the extension writes it.
    if (values.IsNull())
      ioReport.Report("TPSRuleInactiveShowInDRFProjExt", {feature}, {feature});
    else if (!Contains(modifiers, Units(values)))
      ioReport.Report("TPSRuleInvalidActiveProjExtValues", {feature}, {feature});
  }
  return S_OK;
}

namespace {

// The modifiers that cannot stand beside a modifier on one datum feature, in search order.
std::vector<std::u16string_view> ConflictsOf(std::u16string_view iModifier) {
  // The caller removes one occurrence of the modifier before it searches, so a modifier that lists
  // itself means a second occurrence. The result for [PL] and [SL] views the argument, whose
  // characters must therefore outlive it.
  if (iModifier == u"(M)" || iModifier == u"(L)")
    return {u"(M)", u"(L)", u"[CF]"};
  if (iModifier == u"(P)")
    return {u"(P)", u"[CF]"};
  if (iModifier == u"[CF]")
    return {u"(M)", u"(L)", u"(P)", u"[CF]"};
  if (iModifier == u"[PL]" || iModifier == u"[SL]")
    return {iModifier};
  if (iModifier == u"[PT]")
    return {u"[PT]", u"><"};
  return {};
}

} // namespace

// Works in first-failure mode only and ends at its first violation. The first pass looks for a
// modifier that stands twice on one entry, the second for two modifiers that exclude each other.
HRESULT KVRTPSDRFServicesImpl::CheckRepeatedModifierRule(const SetGrammar& iSet,
                                                         RuleReport& ioReport,
                                                         const DatumReferences& iEntries,
                                                         const std::u16string& iNormalised) {
  if (!ioReport.firstFailure)
    return S_OK;
  if (iNormalised.empty())
    return E_FAIL;
  const KVRTPSDRFVocabulary& vocabulary = iSet.grammar.Modifiers();
  if (vocabulary.texts.size() != vocabulary.kinds.size())
    return E_FAIL;
  // Each message exists in two versions, one for a single datum feature and one for a collection.
  auto keyOf = [&](int iEntry, const char* iSingle, const char* iCollection) {
    return std::string(iEntries.collections[iEntry] ? iCollection : iSingle);
  };
  for (const std::u16string& modifier : vocabulary.texts) {
    if (modifier.empty())
      continue;
    for (int e = 1; e <= iEntries.Size(); ++e) {
      const std::u16string& modifiers = Units(iEntries.modifiers[e]);
      // The second search starts one character after the first hit: in (M)(M) the hits are at 0
      // and 3, while a single (M) gives no second hit.
      const std::size_t first = modifiers.find(modifier);
      if (first == std::u16string::npos ||
          modifiers.find(modifier, first + 1) == std::u16string::npos)
        continue;
      ioReport.Report(
          keyOf(e, "TPSRuleSameModifierOnDF.Error", "TPSRuleSameModifierOnCollection.Error"),
          {KVRUnicodeString(modifier), iEntries.datumFeatures[e]}, {}, true);
      return S_OK;
    }
  }
  for (int e = 1; e <= iEntries.Size(); ++e) {
    std::u16string rest = Units(iEntries.modifiers[e]);
    if (rest.empty())
      continue;
    for (const std::u16string& modifier : vocabulary.texts) {
      // An empty modifier would be found at 0 in any text, so it is treated as absent.
      const std::size_t at = modifier.empty() ? std::u16string::npos : rest.find(modifier);
      if (at == std::u16string::npos)
        continue;
      // What is removed stays removed for the following modifiers, so the vocabulary order decides
      // which of two is named first. For (M)[CF] with (M) earlier in the vocabulary, the rest is
      // [CF], which conflicts with (M).
      rest.erase(at, modifier.size());
      if (rest.empty())
        continue;
      for (std::u16string_view conflict : ConflictsOf(modifier)) {
        if (!Contains(rest, conflict))
          continue;
        ioReport.Report(keyOf(e, "TPSRuleMultipleModifiersOnDF.Error",
                              "TPSRuleMultipleModifiersOnCollection.Error"),
                        {KVRUnicodeString(modifier), KVRUnicodeString(std::u16string(conflict)),
                         iEntries.datumFeatures[e]},
                        {}, true);
        return S_OK;
      }
    }
  }
  return S_OK;
}

// The mark [DV] needs a datum whose surfaces give a distance, and one that can vary. The first
// test uses the geometry bits of the TTRS, the second its type code.
HRESULT KVRTPSDRFServicesImpl::CheckDVModifierRule(const SetGrammar& iSet, RuleReport& ioReport,
                                                   const DatumReferences& iEntries,
                                                   const std::u16string& iNormalised) {
  if (iNormalised.empty() || !_TTRSFactory)
    return E_FAIL;
  // Geometry bits of the surfaces that give a distance.
  constexpr unsigned int kDistanceBits = 0xF1FD8;
  for (int e = 1; e <= iEntries.Size() && !ioReport.Stopped(); ++e) {
    const KVRUnicodeString& feature = iEntries.datumFeatures[e];
    if (feature.IsNull() || !Contains(Units(iEntries.modifiers[e]), u"[DV]"))
      continue;
    KVRITTRSAdvanced_var advanced = TTRSOfText(iSet, Units(feature), 0, false);
    if (!advanced)
      continue;
    // The start value 2 shares no bit with the mask, so bits that are not filled in count as no
    // distance.
    unsigned int bits = 2;
    advanced->GetGeometryBits(&bits);
    // A collection passes this test whatever its bits, because its distance can lie between its
    // members; its type code is still checked below.
    if (iEntries.collections[e] == 0 && (bits & kDistanceBits) == 0) {
      ioReport.Report("TPSRuleInvalidDVModifier.Error", {feature}, {}, true);
      continue;
    }
    // The start value 0 is in neither list, so an unread type code gives no violation.
    int code = 0;
    advanced->GetTypeCode(&code);
    if (OneOf(code, {220, 223, 230, 233, 260, 263}))
      ioReport.Report("TPSRuleInvalidDVModifierMissingDistance", {feature}, {feature});
    else if (OneOf(code, {111, 131, 331, 351}))
      ioReport.Report("TPSRuleInvalidDVModifierVaryingDistance", {feature}, {feature});
  }
  return S_OK;
}

// Checks the "><" of a compartment: it must end the modifiers of the last entry, and the TTRS of
// the whole compartment must not be spherical, as a sphere has no orientation to constrain.
HRESULT KVRTPSDRFServicesImpl::CheckOrientationConstraintRule(const SetGrammar& iSet,
                                                              RuleReport& ioReport,
                                                              unsigned int iBox,
                                                              const DatumReferences& iEntries,
                                                              std::u16string& ioNormalised) {
  if (ioNormalised.empty() || !_TTRSFactory)
    return E_FAIL;
  for (int e = 1; e <= iEntries.Size() && !ioReport.Stopped(); ++e) {
    const KVRUnicodeString& feature = iEntries.datumFeatures[e];
    const std::u16string& modifiers = Units(iEntries.modifiers[e]);
    // In [PT]>< the mark is at 4, and 4 + 2 equals the length 6, so it ends the entry. In ><[PT]
    // it is at 0, and 0 + 2 differs from 6, which is a violation.
    const std::size_t at = modifiers.find(u"><");
    if (feature.IsNull() || modifiers.empty() || at == std::u16string::npos)
      continue;
    // Only a "><" that ends the compartment text constrains the whole compartment.
    if (e != iEntries.Size() || at + 2 != modifiers.size()) {
      ioReport.Report("TPSRuleInvalidOrientationConstraint.Error", {feature}, {}, true);
      continue;
    }
    KVRITTRS_var ttrs = TTRSOfText(iSet, ioNormalised, iBox, true);
    if (!ttrs || InvarianceClassOf(ttrs) != 0)
      continue;
    // The rules after this one read the text without the constraint.
    ioNormalised.erase(ioNormalised.find(u"><"), 2);
    ioReport.Report("TPSRuleSphericalTTRSOrientationConstraint", {},
                    {KVRUnicodeString(ioNormalised)});
  }
  return S_OK;
}

// Checks one situation modifier on each entry that carries it: the invariance class must admit it,
// it must not be combined with needless others, the situation feature must exist, and that feature
// must lie properly on the datum.
void KVRTPSDRFServicesImpl::CheckSituationModifierRule(const SetGrammar& iSet, RuleReport& ioReport,
                                                       unsigned int iBox,
                                                       const std::u16string& iModifier,
                                                       const DatumReferences& iEntries) {
  if (!_TTRSFactory)
    return;
  // Most texts hold no situation modifier: the rule then has nothing to read.
  bool marked = false;
  for (int e = 1; e <= iEntries.Size() && !marked; ++e)
    marked = Contains(Units(iEntries.modifiers[e]), iModifier);
  if (!marked)
    return;
  const std::string name = SituationName(iModifier);
  const bool pt = iModifier == u"[PT]";
  const KVRUnicodeString modifier(iModifier);
  // In first-failure mode only the first violation of the call writes the message.
  bool written = false;
  // One entry can break several of the tests below before the loop looks at Stopped again, so the
  // lambda remembers that the message is taken. In collect mode each violation is added.
  auto report = [&](const std::string& iKey, const std::vector<KVRUnicodeString>& iParameters,
                    const std::vector<KVRUnicodeString>& iFields) {
    ioReport.Report(iKey, iParameters, iFields, false, !written);
    written = true;
  };
  for (int e = 1; e <= iEntries.Size() && !ioReport.Stopped(); ++e) {
    const KVRUnicodeString& feature = iEntries.datumFeatures[e];
    const std::u16string& modifiers = Units(iEntries.modifiers[e]);
    if (feature.IsNull() || !Contains(modifiers, iModifier))
      continue;
    KVRITTRS_var ttrs = TTRSOfText(iSet, Units(feature), iBox, true);
    if (!ttrs)
      continue;
    const bool collection = iEntries.collections[e] != 0;
    const KVRUnicodeString kind = RulesText(collection ? "CollectionOfDatums" : "DatumFeature");
    const int cls = InvarianceClassOf(ttrs);
    const KVRUnicodeString classText = RulesText(ClassKey(cls));
    // A point fits revolute and complex classes; a line or a plane also fits the prismatic class.
    const bool fits = pt ? OneOf(cls, {4, 5}) : OneOf(cls, {3, 4, 5});
    if (!fits)
      report((collection ? "TPSRuleCODatum" : "TPSRuleSingleDatum") + name + "ModifierInvalidTTRS",
             {feature, classText}, {feature, classText});

    const bool pl = Contains(modifiers, u"[PL]"), sl = Contains(modifiers, u"[SL]"),
               withPT = Contains(modifiers, u"[PT]");
    // Each forbidden combination is tied to the pass of a single modifier, [SL] here and [PT]
    // below. Otherwise the same pair would be reported once for each of its modifiers.
    if (iModifier == u"[SL]" && pl && !withPT && OneOf(cls, {3, 4}))
      report("TPSRuleInvalidPL_SLModifiers", {kind, classText, feature, kind, classText},
             {feature, kind, classText});
    if (pt && pl && !sl && cls == 4)
      report("TPSRuleInvalidPT_PLModifiers", {kind, feature, kind}, {feature, kind});
    if (pt && sl && !pl && cls == 4)
      report("TPSRuleInvalidPT_SLModifiers", {kind, feature, kind}, {feature, kind});
    if (pt && sl && pl && cls == 5)
      report("TPSRuleInvalidPL_SL_PTModifiers", {kind, feature, kind}, {feature, kind});

    KVRBaseUnknown_var situation;
    if (_SituationFeaturesManager)
      _SituationFeaturesManager->GetSituationFeature(feature, modifier, &iBox,
                                                     situation.OutTyped());
    if (!situation) {
      report(collection ? "TPSRuleCODatumUndefinedSitautionFeature"
                        : "TPSRuleUndefinedSitautionFeature",
             {modifier, feature, modifier, modifier}, {modifier, feature, modifier});
      continue;
    }
    KVRITTRS_var situationTTRS = situation;
    // With a class that does not fit, the violation is already reported and no expected relation
    // exists to compare with.
    if (!fits || !situationTTRS)
      continue;
    const int situationClass = InvarianceClassOf(situationTTRS);
    KVRMathRGE *entryRGE = nullptr, *situationRGE = nullptr;
    ttrs->GetMathematicalRGE(&entryRGE);
    situationTTRS->GetMathematicalRGE(&situationRGE);
    // Both geometries are handed over to this method and are held before the null test, so that
    // one is deleted even when the other is missing.
    const std::unique_ptr<KVRMathRGE> entryHeld(entryRGE), situationHeld(situationRGE);
    if (!entryRGE || !situationRGE)
      continue;
    int code = 0, combinedClass = 0, first = 0, second = 0, relation = 0;
    // Only the code is used below; the other outputs are there because the call requires them. The
    // returned geometry is held just to be deleted.
    const std::unique_ptr<KVRMathRGE> combined(KVRMathComputeRGE::ComputeRGE(
        entryRGE, situationRGE, code, combinedClass, first, second, relation));
    const std::u16string_view sitName = std::u16string_view(iModifier).substr(1, 2);
    if (cls == 5) {
      // For a complex datum the class of the situation feature alone decides: 0 for a point, 1 for
      // a line, 2 for a plane. A plane given for [SL] has class 2 instead of 1 and is reported.
      const int needed = sitName == u"PT" ? 0 : sitName == u"SL" ? 1 : 2;
      if (situationClass != needed)
        report("TPSRuleInvalid" + name + "ModifierComplexClass", {feature, kind}, {feature, kind});
    } else if (cls == 4) {
      // For a revolute datum the combined code of datum and situation feature must match, so
      // position counts as well as kind: [PT] passes with 151 only.
      const int needed = sitName == u"PT" ? 151 : sitName == u"SL" ? 351 : 253;
      if (code != needed)
        report("TPSRuleInvalid" + name + "ModifierRevoluteClass", {feature, kind, feature, kind},
               {feature, kind, feature, kind});
    } else if (cls == 3) {
      // No case for PT is needed, since a point does not fit the prismatic class and has left the
      // loop pass above.
      const int needed = sitName == u"SL" ? 362 : 262;
      if (code != needed)
        report("TPSRuleInvalid" + name + "ModifierPrismaticClass", {feature, kind, feature, kind},
               {feature, kind, feature, kind});
    }
  }
}

// A material condition needs a feature of size that carries a size tolerance, and no theoretical
// size on the datum. The keys end in _MMC for (M) and in _LMC for (L); an entry with both is
// treated as (M).
HRESULT KVRTPSDRFServicesImpl::CheckMaterialConditionRule(const SetGrammar& iSet,
                                                          RuleReport& ioReport,
                                                          const DatumReferences& iEntries,
                                                          const std::u16string& iNormalised) {
  if (iNormalised.empty() || !_TTRSFactory)
    return E_FAIL;
  for (int e = 1; e <= iEntries.Size() && !ioReport.Stopped(); ++e) {
    const KVRUnicodeString& feature = iEntries.datumFeatures[e];
    const std::u16string& modifiers = Units(iEntries.modifiers[e]);
    const KVRIQDMDatumSimple_var& datum = iEntries.SimpleDatum(e);
    const bool mmc = Contains(modifiers, u"(M)");
    if (modifiers.empty() || !(mmc || Contains(modifiers, u"(L)")) || !datum || feature.IsNull())
      continue;
    const std::string suffix = mmc ? "_MMC" : "_LMC";
    KVRITTRS_var ttrs = TTRSOfText(iSet, Units(feature), 0, false);
    KVRITTRSAdvanced_var advanced = ttrs;
    if (!advanced)
      continue;
    // The start value 0 counts as no feature of size, so an unanswered query is reported as a
    // violation.
    int featureOfSize = 0;
    advanced->GetFeatureOfSize(&featureOfSize);
    if (featureOfSize != 1) {
      ioReport.Report("TPSRuleInvalidFOS" + suffix, {feature}, {feature});
    } else if (KVRISpecAttrAccess_var attributes = ttrs) {
      // A size tolerance is an annotation on the TTRS other than the datum itself and than the
      // visualisations of dimensions.
      const std::unique_ptr<KVRListValKVRBaseUnknown_var> users(
          attributes->GetPointingObjects(KVRITPSDimensionValue::ClassIID, 0, 0));
      // Without a list there is nothing to judge and no violation. An empty list does report the
      // missing tolerance.
      if (users) {
        bool toleranced = false;
        for (int u = 1; u <= users->Size() && !toleranced; ++u) {
          const KVRBaseUnknown_var& user = (*users)[u];
          toleranced = user && !KVRComCmp(user, iEntries.datums[e]) && !KVRITPSDimVisu_var(user);
        }
        if (!toleranced)
          ioReport.Report("TPSRuleMissingToleranceFOS" + suffix, {feature}, {feature});
      }
    }
    // This test does not depend on the ones above, so in collect mode one entry can give two
    // items.
    KVRBoolean first = 0, second = 0;
    datum->GetTheoreticalSizeFlags(&first, &second);
    if (first || second)
      ioReport.Report("TPSRuleInvalidTheoSize" + suffix, {feature, feature}, {feature, feature});
  }
  return S_OK;
}

// Collects the violations of the three boxes in one message and one status, so one faulty box is
// enough for status 4. The result codes of the boxes are not used: a null text is simply passed
// over. Without violations oRuleKeys keeps its value.
HRESULT KVRTPSDRFServicesImpl::CheckRulesOfBoxes(unsigned int* oStatus, KVRString& oRuleKeys) {
  if (!oStatus)
    return E_INVALIDARG;
  *oStatus = 1;
  const CallScope set(*this);
  KVRUnicodeString message;
  for (unsigned int box = 1; box <= 3; ++box)
    CheckRules(*set, box, _BoxTexts[box - 1], 0, oStatus, message);
  if (!message.IsNull())
    oRuleKeys = KVRString(message);
  return S_OK;
}

// Derives the type from the composition of the datum's first TTRS. It is 3 when a component is
// itself of composition kind 1, 1 for two components with one of the listed type codes, and 2
// otherwise. On each early return before that oType is untouched, so the caller must set it
// beforehand.
void KVRTPSDRFServicesImpl::ComputeDatumType(KVRITPS* iDatum, unsigned int* oType) {
  if (!iDatum || !oType)
    return;
  KVRIQDMDatumSimple_var datum = iDatum;
  KVRISpecAttrAccess_var attributes = iDatum;
  if (!datum || !attributes)
    return;
  // A stored type is never recomputed.
  KVRISpecAttrKey_var key;
  key.Attach(attributes->GetAttrKey("Type"));
  if (key && attributes->TestAttributeValue(key))
    return;
  KVRITTRSList_var list;
  if (FAILED(iDatum->GetTTRS(list.OutTyped())) || !list || list->Size() == 0)
    return;
  KVRITTRS_var ttrs = list->At(0);
  if (!ttrs || ttrs->GetCompositionKind() != 1)
    return;
  KVRListValKVRBaseUnknown_var components;
  ttrs->GetComponents(components);
  for (int c = 1; c <= components.Size(); ++c) {
    KVRITTRS_var component = components[c];
    if (component && component->GetCompositionKind() == 1) {
      *oType = 3;
      return;
    }
  }
  *oType = 2;
  // The start value 1 is not among the codes tested below, so a TTRS without the advanced
  // interface keeps type 2.
  int code = 1;
  if (KVRITTRSAdvanced_var advanced = ttrs)
    advanced->GetTypeCode(&code);
  if (components.Size() == 2 && OneOf(code, {220, 222, 223}))
    *oType = 1;
}
