// Compartment texts over a fixed set of datums: the tokens give back the text, and a text that
// passes the diagnostics has a normal form that normalising again leaves as it is.
#include "drf/KVRTPSDRFTextGrammar.h"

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
  if (!valid)
    return 0;
  std::u16string again;
  Check(grammar.NormalizeText(normal, again) == S_OK);
  Check(again == normal);
  return 0;
}
