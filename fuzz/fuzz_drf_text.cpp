// Compartment texts of any length over a set of datums: the tokens give back the text, and a
// text that passes the diagnostics has a normal form that passes them and that normalising
// again leaves as it is.
//
// An input without a line break is a text over fixed datums: A, B and D, E from a collection
// written E-E, a contacting C and P with the projected value (P)25. An input with one gives the
// datums on its first line and the text after it; the line lists entries separated by commas:
// "L" a datum labelled L, "L=" a datum from a collection labelled L and written L-L, "L+" a
// datum on a contacting feature, "L:25" a datum with the projected value (P)25. As in a set,
// labels are plain and each names one datum; and since projected values are numbers, a label
// does not start with a digit or a point. Other entries are left out.
//
// A text without datums of its own is then also given to the DRF services on a model whose
// datums stand on real TTRS: the datum references stay parallel, every token has its
// datum-feature text, pattern identifiers reduce only where there are some, the rules answer by
// their message, and the analysis of a stored text is stable.
#include "drf/KVRTPSDRFTextGrammar.h"
#include "fixture/Session.h"
#include "tests/drf/DRFRulesModel.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void Check(bool iCondition) {
  if (!iCondition)
    std::abort();
}

KVRTPSDRFDatum Datum(const std::u16string& iLabel) {
  KVRTPSDRFDatum datum;
  datum.hasLabel = true;
  datum.label = iLabel;
  return datum;
}

const KVRTPSDRFTextGrammar& FixedGrammar() {
  static const KVRTPSDRFTextGrammar grammar = [] {
    KVRTPSDRFDatums datums = {Datum(u"A"), Datum(u"B"), Datum(u"D")};
    KVRTPSDRFDatum collection = Datum(u"E");
    collection.fromCollection = true;
    collection.collectionText = u"E-E";
    datums.push_back(collection);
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

bool IsNumeral(char16_t iCharacter) {
  return (iCharacter >= u'0' && iCharacter <= u'9') || iCharacter == u'.';
}

bool IsNumber(const std::u16string& iText) {
  return !iText.empty() && std::all_of(iText.begin(), iText.end(), IsNumeral);
}

// The datums of a first line of the input.
KVRTPSDRFDatums DatumsOf(const std::u16string& iLine) {
  KVRTPSDRFDatums datums;
  std::size_t start = 0;
  while (start <= iLine.size()) {
    std::size_t end = iLine.find(u',', start);
    if (end == std::u16string::npos)
      end = iLine.size();
    std::u16string entry = iLine.substr(start, end - start);
    start = end + 1;
    KVRTPSDRFDatum datum;
    if (const std::size_t colon = entry.find(u':'); colon != std::u16string::npos) {
      const std::u16string value = entry.substr(colon + 1);
      datum = Datum(entry.substr(0, colon));
      if (!IsNumber(value))
        continue;
      datum.projected = true;
      datum.projectedText = u"(P)" + value;
      datum.givesProjectedValue = true;
    } else if (!entry.empty() && entry.back() == u'=') {
      entry.pop_back();
      datum = Datum(entry);
      datum.fromCollection = true;
      datum.collectionText = entry + u"-" + entry;
    } else if (!entry.empty() && entry.back() == u'+') {
      entry.pop_back();
      datum = Datum(entry);
      datum.contacting = true;
    } else {
      datum = Datum(entry);
    }
    const bool used = std::any_of(datums.begin(), datums.end(), [&](const KVRTPSDRFDatum& iOther) {
      return iOther.label == datum.label;
    });
    if (KVRTPSDRFIsPlainLabel(datum.label) && !IsNumeral(datum.label.front()) && !used)
      datums.push_back(datum);
  }
  return datums;
}

void CheckText(const KVRTPSDRFTextGrammar& iGrammar, const std::u16string& iText) {
  KVRTPSDRFTokens tokens;
  const HRESULT tokenized = iGrammar.Tokenize(iText, tokens);
  Check(iText.empty() ? tokenized == S_FALSE : tokenized == S_OK);
  if (!iText.empty())
    Check(KVRTPSDRFJoinTokens(tokens) == iText);

  KVRUnicodeString message;
  const bool valid = SUCCEEDED(iGrammar.CheckIdentifiers(iText, message)) &&
                     SUCCEEDED(iGrammar.CheckParentheses(iText, message));
  std::u16string normal = u"\x1";
  const HRESULT normalised = iGrammar.NormalizeText(iText, normal);
  Check(valid == SUCCEEDED(normalised));
  if (!valid)
    return;
  Check(SUCCEEDED(iGrammar.CheckIdentifiers(normal, message)) &&
        SUCCEEDED(iGrammar.CheckParentheses(normal, message)));
  std::u16string again;
  Check(iGrammar.NormalizeText(normal, again) == S_OK);
  Check(again == normal);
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
  // Each call reads the whole token lists it is given, and the search of its text costs the
  // text's length: about 256 tokens spread over the text are asked, so that a long input stays
  // quick to check. Collection identifiers are looked for in every token.
  const int searchStep = std::max(1, kinds.Size() / 256);
  for (int index = 1; index <= kinds.Size(); ++index) {
    collectionIdentifier |=
        kinds[index] == KVRTPSDRFIdentifier && IsCollectionIdentifier(identifications[index]);
    if (index % searchStep != 0)
      continue;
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

// The services' properties on the rules model, whose datums stand on real TTRS. Several of
// those operations take the whole token lists of a text per token asked, so texts beyond
// kServicesTextLimit are left to the grammar's checks, which take any length.
constexpr std::size_t kServicesTextLimit = 1024;

void CheckServicesOfText(const std::u16string& iText) {
  if (iText.size() > kServicesTextLimit)
    return;
  if (kvrhost::Session::Current()) {
    drftest::RulesModel model;
    CheckServices(model, iText);
    return;
  }
  static Standalone standalone;
  CheckServices(standalone.model, iText);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  const std::u16string input =
      KVRUnicodeString(std::string(reinterpret_cast<const char*>(iData), iSize)).GetUnits();
  const std::size_t lineEnd = input.find(u'\n');
  if (lineEnd == std::u16string::npos) {
    CheckText(FixedGrammar(), input);
    CheckServicesOfText(input);
    return 0;
  }
  const KVRTPSDRFTextGrammar grammar(DatumsOf(input.substr(0, lineEnd)));
  CheckText(grammar, input.substr(lineEnd + 1));
  return 0;
}
