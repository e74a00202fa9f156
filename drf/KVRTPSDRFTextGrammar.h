// The grammar of compartment texts (ISO 5459:2011 mode) over the vocabularies of one
// annotation set: the tokenizer, the syntax diagnostics and the normalisation. The
// vocabularies are built once, when the grammar is made, and serve every step of a call; so do
// the tokens of each text the grammar has cut.
#pragma once

#include "drf/KVRTPSDRFVocabularies.h"
#include "om/KVRTypes.h"
#include "system/KVRUnicodeString.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
  // The identifiers point into the grammar's own datums: it can be moved, not copied.
  KVRTPSDRFTextGrammar(const KVRTPSDRFTextGrammar&) = delete;
  KVRTPSDRFTextGrammar& operator=(const KVRTPSDRFTextGrammar&) = delete;
  KVRTPSDRFTextGrammar(KVRTPSDRFTextGrammar&&) = default;
  KVRTPSDRFTextGrammar& operator=(KVRTPSDRFTextGrammar&&) = default;

  // S_FALSE for an empty text (the tokens untouched), else S_OK with the tokens.
  HRESULT Tokenize(const std::u16string& iText, KVRTPSDRFTokens& oTokens) const;
  // The same answers with the tokens the grammar keeps (null for an empty text): valid until it
  // cuts another text.
  HRESULT Tokenize(const std::u16string& iText, const KVRTPSDRFTokens*& oTokens) const {
    HRESULT hr = S_OK;
    oTokens = Tokens(iText, hr);
    return hr;
  }

  // Diagnostics: S_OK with an empty message, or E_FAIL with one catalog message.
  HRESULT CheckIdentifiers(const std::u16string& iText, KVRUnicodeString& oMessage) const;
  HRESULT CheckParentheses(const std::u16string& iText, KVRUnicodeString& oMessage) const;

  // Normalisation steps: 1 when the text changed, S_OK when not, E_FAIL on a structural fault.
  HRESULT RemoveUselessParentheses(const std::u16string& iText, std::u16string& oText,
                                   KVRUnicodeString& oMessage) const;
  // The same step without its message, for the callers that drop it.
  HRESULT RemoveParentheses(const std::u16string& iText, std::u16string& oText) const;
  HRESULT DistributeModifiers(const std::u16string& iText, std::u16string& oText) const;
  HRESULT OrderModifiers(const std::u16string& iText, std::u16string& oText) const;
  HRESULT OrderDatumFeatures(const std::u16string& iText, std::u16string& oText) const;
  HRESULT OrderBoxDatumFeatures(const std::u16string& iText, std::u16string& oText) const;
  // The canonical form; the output is written only when every step succeeds.
  HRESULT NormalizeText(const std::u16string& iText, std::u16string& oText) const;

  // From now on a normalisation step asked again of a text it has already run on answers what
  // it gave then (except when traced): for a call that runs the steps of a text itself and
  // then normalises that text.
  void RememberSteps() const { _rememberSteps = true; }

  const KVRTPSDRFVocabulary& Modifiers() const { return _modifiers->vocabulary; }
  // The datums the vocabularies were built from, and whether the grammar traces its steps.
  const KVRTPSDRFDatums& Datums() const { return _datums; }
  bool Traced() const { return _trace; }
  // Hands the datums' list over, for its room to serve the next reading of a set: the grammar
  // answers nothing after it.
  KVRTPSDRFDatums ReleaseDatums() {
    _identifiers.clear();
    _parenthesised.clear();
    _projectedValues.clear();
    _cache.clear();
    _steps.clear();
    return std::move(_datums);
  }

  // One step of the tokenizer: the token that starts at iAt, an unrecognised one being a single
  // character. Identifiers are tried first, then modifiers, then separators; right after a
  // modifier, modifiers and separators are tried before identifiers.
  struct Step {
    int kind = KVRTPSDRFUnrecognised;
    int identification = 0;
    std::size_t length = 1;
    std::u16string_view text; // the vocabulary entry (empty for an unrecognised character)
  };
  Step StepAt(const std::u16string& iText, std::size_t iAt, bool iAfterModifier) const;
  // The length of the longest identifier or modifier, at least 1: what the tokenizer reads
  // ahead of a position to cut the token there.
  std::size_t LongestEntry() const { return _longest; }

private:
  // Entries of a vocabulary by first character: the non-empty entries sorted by their first
  // character, those of one character in vocabulary order; each key holds the first character
  // in its upper half and the entry's position in its lower half.
  struct FirstCharIndex {
    std::vector<std::uint64_t> keys;
    // For the characters below 256, where their keys start (past the last key for a character
    // that starts none).
    std::array<std::uint32_t, 256> narrow;
  };
  using Views = std::vector<KVRTPSDRFIdentifierView>;
  struct ModifierTable {
    KVRTPSDRFVocabulary vocabulary;
    Views views; // into the vocabulary's texts
    FirstCharIndex index;
  };
  // iProjectedValues: the positions of the datums that give projected values.
  static std::shared_ptr<const ModifierTable> ModifiersOf(const KVRTPSDRFDatums& iDatums,
                                                          const std::vector<int>& iProjectedValues);
  static FirstCharIndex IndexOf(const Views& iVocabulary);
  static int MatchAt(const Views& iVocabulary, const FirstCharIndex& iIndex,
                     const std::u16string& iText, std::size_t iAt);

  // The steps as they run; once RememberSteps is asked, the members above answer a text a
  // step has already run on from what it gave then: the vocabularies do not change while the
  // grammar lives.
  HRESULT RunRemoveParentheses(const std::u16string& iText, std::u16string& oText) const;
  HRESULT RunDistributeModifiers(const std::u16string& iText, std::u16string& oText) const;
  HRESULT RunOrderModifiers(const std::u16string& iText, std::u16string& oText) const;
  // oEitherFlag (may be null): whether the other value of iKeepOpeningMember gives the same.
  HRESULT RunOrderFeatures(const std::u16string& iText, std::u16string& oText,
                           bool iKeepOpeningMember, bool* oEitherFlag = nullptr) const;
  enum class StepKind {
    RemoveParentheses,
    DistributeModifiers,
    OrderModifiers,
    OrderFeatures,
    OrderFeaturesKeepingOpening
  };
  // The answer and output of a step on a text: run once when the steps are remembered (every
  // time when traced), else every time.
  template <class Run>
  HRESULT Remembered(StepKind iStep, const std::u16string& iText, std::u16string& oText,
                     Run iRun) const;
  // OrderDatumFeatures and OrderBoxDatumFeatures; with iKeepOpeningMember, a first member of
  // the whole text that opens with a modifier stays first and only the others are ordered.
  HRESULT OrderFeatures(const std::u16string& iText, std::u16string& oText,
                        bool iKeepOpeningMember) const;
  HRESULT OrderBox(const std::u16string& iText, std::u16string& oText,
                   bool iKeepOpeningMember) const;
  // The five steps of the normalisation, once.
  HRESULT NormalizeOnce(const std::u16string& iText, std::u16string& oText) const;
  // The tokens of a text as Tokenize answers them, kept by the grammar (null for an empty
  // text); valid until the next tokenisation.
  const KVRTPSDRFTokens* Tokens(const std::u16string& iText, HRESULT& oResult) const;
  // The tokens of a non-empty text, cut against the vocabularies.
  void Cut(const std::u16string& iText, KVRTPSDRFTokens& oTokens) const;

  HRESULT ReportInvalidIdentifiers(const std::vector<std::u16string>& iUnrecognised,
                                   KVRUnicodeString& oMessage) const;

  KVRTPSDRFDatums _datums;
  std::forward_list<std::u16string> _parenthesised; // "(" X ")" of the datums from a collection
  std::vector<int> _projectedValues; // positions of the datums that give projected values
  Views _identifiers;                               // mode 0, longest first
  FirstCharIndex _identifierIndex;
  std::shared_ptr<const ModifierTable> _modifiers;
  std::size_t _longest = 1; // longest identifier or modifier
  const std::vector<std::u16string>* _separators = nullptr; // the separator vocabulary
  // The separators that start no identifier and no modifier (0 for the others), which the
  // tokenizer takes as they are.
  std::array<char16_t, 3> _loneSeparators{};
  std::size_t LoneSeparator(char16_t iCharacter) const {
    std::size_t s = 0;
    while (s < _loneSeparators.size() &&
           (_loneSeparators[s] == 0 || _loneSeparators[s] != iCharacter))
      ++s;
    return s;
  }
  bool _trace = false;      // the trace switch, read once per grammar
  // The last texts tokenised, with their tokens and whether they passed each diagnostic.
  struct CachedTokens {
    std::u16string text;
    KVRTPSDRFTokens tokens;
    bool identifiersPass = false;
    bool parenthesesPass = false;
  };
  // The entry of a text in the cache, null for an empty text; valid until the next
  // tokenisation.
  CachedTokens* Entry(const std::u16string& iText, HRESULT& oResult) const;
  static constexpr std::size_t kCacheSize = 8;
  mutable std::vector<CachedTokens> _cache;
  mutable std::size_t _nextVictim = 0;
  // The steps run on the texts of the call, the oldest dropped first.
  struct StepResult {
    StepKind step;
    std::u16string text;
    std::u16string output;
    HRESULT answer;
    bool eitherFlag; // an ordering of features that the other flag would give alike
  };
  static constexpr std::size_t kStepsKept = 16;
  mutable std::vector<StepResult> _steps;
  mutable bool _rememberSteps = false;
};

// The concatenated texts of tokens.
std::u16string KVRTPSDRFJoinTokens(const KVRTPSDRFTokens& iTokens);
// Trace switch of the compartment-text grammar.
bool KVRTPSDRFTraceOn();
// The UTF-8 form of a text, for traces.
std::string KVRTPSDRFNarrow(const std::u16string& iText);
