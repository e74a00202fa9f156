// Compartment texts over a fixed set of datums: the tokens give back the text, and a text that
// passes the diagnostics has a normal form that normalising again leaves as it is. Then, on a
// model whose datums stand on real TTRS, through the DRF services: the datum references stay
// parallel, every token has its datum-feature text, pattern identifiers reduce only where there
// are some, the rules answer by their message, and the analysis of a stored text is stable.
#include "drf/KVRTPSDRFTextGrammar.h"
#include "fixture/Session.h"
#include "tests/drf/DRFRulesModel.h"

#include <memory>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool iCondition) {
  if (!iCondition)
    std::abort();
}

KVRTPSDRFDatum Datum(const char16_t* iLabel, const char16_t* iCollection = nullptr) {
  KVRTPSDRFDatum datum;
  datum.hasLabel = true;
  datum.label = iLabel;
  if (iCollection) {
    datum.fromCollection = true;
    datum.collectionText = iCollection;
  }
  return datum;
}

const KVRTPSDRFTextGrammar& Grammar() {
  static const KVRTPSDRFTextGrammar grammar = [] {
    KVRTPSDRFDatums datums = {Datum(u"A"), Datum(u"B"), Datum(u"D"), Datum(u"E", u"E-E")};
    KVRTPSDRFDatum contacting = Datum(u"C");
    contacting.contacting = true;
    datums.push_back(contacting);
    KVRTPSDRFDatum projected = Datum(u"P");
    projected.projected = true;
    projected.projectedText = u"(P)25";
    projected.givesProjectedValue = true;
    datums.push_back(projected);
    return KVRTPSDRFTextGrammar(datums);
  }();
  return grammar;
}

// The rules model: built once for the process when no session runs (the fuzzer), and for each
// input inside the session of the caller (the corpus replay of the tests, whose session checks
// that nothing of it stays alive).
struct Standalone {
  kvrhost::Session session;
  drftest::RulesModel model;
};

void CheckServices(drftest::RulesModel& ioModel, const std::u16string& iUnits) {
  KVRIQDMDRFServices* services = ioModel.services;
  KVRTPSDRFServicesImpl* impl = ioModel.Services();
  const KVRUnicodeString text(iUnits);

  KVRListValKVRUnicodeString features, modifiers;
  KVRRawCollint collections;
  KVRListValKVRBaseUnknown_var datums;
  const HRESULT parsed = impl->ParseDatumReferences(text, features, modifiers, collections, datums);
  Check(iUnits.empty() ? parsed == E_INVALIDARG : parsed == S_OK);
  Check(features.Size() == modifiers.Size() && modifiers.Size() == collections.Size() &&
        collections.Size() == datums.Size());

  KVRRawCollint kinds, identifications;
  KVRListValKVRUnicodeString texts;
  services->TokenizeText(text, kinds, identifications, texts);
  bool collectionIdentifier = false;
  for (int index = 1; index <= kinds.Size(); ++index) {
    KVRUnicodeString feature;
    const HRESULT hr =
        impl->GetDatumFeatureTextAtToken(kinds, identifications, texts, &index, feature);
    const int kind = kinds[index];
    const bool refused = kind == KVRTPSDRFLeftParenthesis || kind == KVRTPSDRFHyphen ||
                         kind == KVRTPSDRFUnrecognised;
    Check(refused == (hr == E_INVALIDARG));
    if (hr == S_OK)
      Check(!feature.IsNull() && iUnits.find(feature.GetUnits()) != std::u16string::npos);
    else
      Check(refused || hr == E_FAIL);
    collectionIdentifier |=
        kind == KVRTPSDRFIdentifier && IsCollectionIdentifier(identifications[index]);
  }
  KVRUnicodeString reduced;
  const HRESULT reducedAnswer = services->ReducePatternIdentifiers(text, reduced);
  Check(iUnits.empty() ? reducedAnswer == E_INVALIDARG : reducedAnswer == S_OK);
  if (!iUnits.empty() && !collectionIdentifier)
    Check(reduced == text);

  for (unsigned int box = 1; box <= 3; ++box) {
    unsigned int status = 1;
    KVRUnicodeString message;
    const HRESULT first = services->CheckRules(box, text, 1, &status, message);
    if (!iUnits.empty()) {
      Check((first == S_OK) == message.IsNull());
      Check(status == (first == S_OK ? 1u : 4u));
    }
    unsigned int collectedStatus = 1;
    KVRUnicodeString collected;
    const HRESULT all = services->CheckRules(box, text, 0, &collectedStatus, collected);
    if (!iUnits.empty())
      Check((all == S_OK) == collected.IsNull() && collectedStatus == (all == S_OK ? 1u : 4u));
    // What first-failure mode lets pass, collect mode finds nothing in.
    if (first == S_OK)
      Check(all == S_OK);
  }

  KVRUnicodeString diagnostic, cleaned, removal;
  const bool diagnosed = SUCCEEDED(services->CheckIdentifiers(text, diagnostic)) &&
                         SUCCEEDED(services->CheckParentheses(text, diagnostic));
  const bool removed = SUCCEEDED(services->RemoveUselessParentheses(text, cleaned, removal));
  int box = 2;
  services->StoreBoxText(box, text);
  KVRUnicodeString message, text1, text2, stored, storedAgain;
  bool duplicate = false;
  const HRESULT analysed = services->AnalyseBoxText(message, text1, text2, &box, duplicate);
  services->GetBoxText(box, stored);
  Check(stored == ((diagnosed && removed) ? cleaned : text));
  const HRESULT again = services->AnalyseBoxText(message, text1, text2, &box, duplicate);
  services->GetBoxText(box, storedAgain);
  Check(again == analysed && storedAgain == stored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  if (iSize > 96)
    return 0;
  const std::u16string text =
      KVRUnicodeString(std::string(reinterpret_cast<const char*>(iData), iSize)).GetUnits();
  const KVRTPSDRFTextGrammar& grammar = Grammar();
  KVRTPSDRFTokens tokens;
  const HRESULT tokenized = grammar.Tokenize(text, tokens);
  Check(text.empty() ? tokenized == S_FALSE : tokenized == S_OK);
  if (!text.empty())
    Check(KVRTPSDRFJoinTokens(tokens) == text);

  KVRUnicodeString message;
  const bool valid = SUCCEEDED(grammar.CheckIdentifiers(text, message)) &&
                     SUCCEEDED(grammar.CheckParentheses(text, message));
  std::u16string normal = u"\x1";
  const HRESULT normalised = grammar.NormalizeText(text, normal);
  Check(valid == SUCCEEDED(normalised));
  if (valid) {
    std::u16string again;
    Check(grammar.NormalizeText(normal, again) == S_OK);
    Check(again == normal);
  }

  if (kvrhost::Session::Current()) {
    drftest::RulesModel model;
    CheckServices(model, text);
  } else {
    static Standalone standalone;
    CheckServices(standalone.model, text);
  }
  return 0;
}
