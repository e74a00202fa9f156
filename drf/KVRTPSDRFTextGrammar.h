// The grammar of compartment texts (ISO 5459:2011 mode) over the vocabularies of one
// annotation set: the tokenizer, the syntax diagnostics and the normalisation. The
// vocabularies are built once, when the grammar is made, and serve every step of a call.
#pragma once

#include "drf/KVRTPSDRFVocabularies.h"
#include "om/KVRTypes.h"
#include "system/KVRUnicodeString.h"

#include <string>
#include <vector>

// Token kinds of a compartment text.
enum KVRTPSDRFTokenKind {
  KVRTPSDRFUnrecognised = 0,
  KVRTPSDRFIdentifier = 1,
  KVRTPSDRFModifier = 2,
  KVRTPSDRFLeftParenthesis = 3,
  KVRTPSDRFRightParenthesis = 4,
  KVRTPSDRFHyphen = 5
};

struct KVRTPSDRFToken {
  int kind = KVRTPSDRFUnrecognised;
  int identification = 0; // identification kind of an identifier, modifier kind of a modifier
  std::u16string text;
};
using KVRTPSDRFTokens = std::vector<KVRTPSDRFToken>;

class KVRTPSDRFTextGrammar {
public:
  explicit KVRTPSDRFTextGrammar(const KVRTPSDRFDatums& iDatums);
  explicit KVRTPSDRFTextGrammar(KVRTPSDRFDatums&& iDatums);

  // S_FALSE for an empty text (the tokens untouched), else S_OK with the tokens.
  HRESULT Tokenize(const std::u16string& iText, KVRTPSDRFTokens& oTokens) const;

  // Diagnostics: S_OK with an empty message, or E_FAIL with one catalog message.
  HRESULT CheckIdentifiers(const std::u16string& iText, KVRUnicodeString& oMessage) const;
  HRESULT CheckParentheses(const std::u16string& iText, KVRUnicodeString& oMessage) const;

  // Normalisation steps: 1 when the text changed, S_OK when not, E_FAIL on a structural fault.
  HRESULT RemoveUselessParentheses(const std::u16string& iText, std::u16string& oText,
                                   KVRUnicodeString& oMessage) const;
  HRESULT DistributeModifiers(const std::u16string& iText, std::u16string& oText) const;
  HRESULT OrderModifiers(const std::u16string& iText, std::u16string& oText) const;
  HRESULT OrderDatumFeatures(const std::u16string& iText, std::u16string& oText) const;
  HRESULT OrderBoxDatumFeatures(const std::u16string& iText, std::u16string& oText) const;
  // The canonical form; the output is written only when every step succeeds.
  HRESULT NormalizeText(const std::u16string& iText, std::u16string& oText) const;

  const KVRTPSDRFVocabulary& Identifiers() const { return _identifiers; }
  // Built when asked: only the diagnosis of an unrecognised text needs the labels.
  KVRTPSDRFVocabulary Labels() const { return BuildIdentifierVocabulary(_datums, 1, 1); }
  const KVRTPSDRFVocabulary& Modifiers() const { return _modifiers; }

private:
  // Entries of a vocabulary by first character: the non-empty entries sorted by their first
  // character, those of one character in vocabulary order.
  struct FirstCharIndex {
    std::vector<char16_t> firsts;
    std::vector<int> entries;
  };
  static FirstCharIndex IndexOf(const KVRTPSDRFVocabulary& iVocabulary);
  static int MatchAt(const KVRTPSDRFVocabulary& iVocabulary, const FirstCharIndex& iIndex,
                     const std::u16string& iText, std::size_t iAt);

  HRESULT ReportInvalidIdentifiers(const std::vector<std::u16string>& iUnrecognised,
                                   KVRUnicodeString& oMessage) const;

  KVRTPSDRFDatums _datums;
  KVRTPSDRFVocabulary _identifiers; // mode 0, longest first
  KVRTPSDRFVocabulary _modifiers;
  FirstCharIndex _identifierIndex;
  FirstCharIndex _modifierIndex;
  bool _trace = false; // the trace switch, read once per grammar
};

// The concatenated texts of tokens.
std::u16string KVRTPSDRFJoinTokens(const KVRTPSDRFTokens& iTokens);
// Trace switch of the compartment-text grammar.
bool KVRTPSDRFTraceOn();
// The UTF-8 form of a text, for traces.
std::string KVRTPSDRFNarrow(const std::u16string& iText);
