#include "drf/KVRTPSDRFTextGrammar.h"

#include "system/KVRGetEnv.h"
#include "system/KVRMsgCatalog.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kCatalog = "KVRTPSCommand";

// English twins of the catalog messages, printed when the grammar is traced.
struct MessageTwin {
  const char* key;
  const char* twin;
};
const MessageTwin kTwins[] = {
    {"KVRTPSRefFrame.ErrorIdentifierDatumNotAvail",
     "There is no datum feature identifier defined. Modify the text by defining at least one  "
     "datum feature identifier \n"},
    {"KVRTPSRefFrame.ErrorIdentifierCGPattrnFeature",
     "%s is  the identifier of a datum feature established from a pattern of features. It shall "
     "be indicated in the Datum Reference Frame by doubling this identifier separated by a "
     "hyphen: %s-%s. Modify the %s character string to comply with this rule or remove it. \n"},
    {"KVRTPSRefFrame.ErrorIdentifierSingleCG",
     "%s is an invalid datum feature identifier and/or modifier. Remove this character string or "
     "modify it. \n"},
    {"KVRTPSRefFrame.ErrorIdentifierManyCG",
     "%s are invalid datum feature identifier(s) and/or modifier(s). Remove these character "
     "strings or modify them. \n"},
    {"KVRTPSRefFrame.ErrorLPFollowedByDForLP",
     "Invalid collection definition: left parenthesis shall be followed by either a datum "
     "feature identifier or another left parenthesis. Modify the following character string(s): "
     "%s. \n"},
    {"KVRTPSRefFrame.ErrorHYPrecededByDForRP",
     "Invalid collection definition: hyphens shall be preceded by either a datum feature and its "
     "own modifier(s) (if any) or a right parenthesis. Modify the following character string(s): "
     "%s. \n"},
    {"KVRTPSRefFrame.ErrorHYFollowedByDForLP",
     "Invalid collection definition: hyphens shall be followed by either a datum feature "
     "identifier or a left parenthesis. Modify the following character string(s): %s. \n"},
    {"KVRTPSRefFrame.ErrorRPPrecededByDForRP",
     "Invalid collection definition: right parenthesis shall be preceded by either a datum "
     "feature and its own modifier(s) (if any) or a right parenthesis and the modifier(s) of the "
     "corresponding collection (if any). Modify the following character string(s): %s. \n"},
    {"KVRTPSRefFrame.ErrorDFsSeperatedByHY",
     "Invalid collection definition: datum features shall be separated by hyphens. Modify the "
     "following character string(s): %s. \n"},
    {"KVRTPSRefFrame.ErrorLPRPCompatibility",
     "Invalid collection definition: There shall be as many right parenthesis than left "
     "parenthesis and, when going from the beginning to the end of  box text, there shall always "
     "have more or as many left parenthesis than right parenthesis. Modify the text to conform "
     "this rule. \n"},
};

// The catalog message of a key, with at most one parameter; its English twin goes to the
// standard error stream when the grammar is traced. The parameter is substituted as text, never
// read as a format.
KVRUnicodeString CommandMessage(const char* iKey, const std::u16string* iParameter = nullptr) {
  KVRUnicodeString parameter = iParameter ? KVRUnicodeString(*iParameter) : KVRUnicodeString();
  KVRUnicodeString message = KVRMsgCatalog::BuildMessage(
      kCatalog, iKey, iParameter ? &parameter : nullptr, iParameter ? 1 : 0, KVRUnicodeString());
  if (!KVRTPSDRFTraceOn())
    return message;
  for (const MessageTwin& twin : kTwins) {
    if (std::string(twin.key) != iKey)
      continue;
    std::string text = twin.twin;
    const std::string value = parameter.ConvertToUTF8();
    for (std::size_t at = text.find("%s"); at != std::string::npos;
         at = text.find("%s", at + value.size())) {
      text.replace(at, 2, value);
    }
    std::fputs(text.c_str(), stderr);
  }
  return message;
}

std::u16string JoinNonEmpty(const std::vector<std::u16string>& iTexts) {
  std::u16string joined;
  for (const std::u16string& text : iTexts) {
    if (text.empty())
      continue;
    if (!joined.empty())
      joined += u", ";
    joined += text;
  }
  return joined;
}

// The texts of the tokens from iFirst to iLast, both included.
std::u16string TextsBetween(const KVRTPSDRFTokens& iTokens, std::size_t iFirst, std::size_t iLast) {
  std::u16string text;
  for (std::size_t i = iFirst; i <= iLast && i < iTokens.size(); ++i)
    text += iTokens[i].text;
  return text;
}

bool IsKind(const KVRTPSDRFToken& iToken, int iKind) {
  return iToken.kind == iKind;
}

// Positions of the tokens whose kind is not excluded.
void ViewWithout(const KVRTPSDRFTokens& iTokens, std::initializer_list<int> iExcluded,
                 std::vector<std::size_t>& oView) {
  oView.clear();
  oView.reserve(iTokens.size());
  for (std::size_t i = 0; i < iTokens.size(); ++i)
    if (std::find(iExcluded.begin(), iExcluded.end(), iTokens[i].kind) == iExcluded.end())
      oView.push_back(i);
}

std::vector<std::size_t> ViewWithout(const KVRTPSDRFTokens& iTokens,
                                     std::initializer_list<int> iExcluded) {
  std::vector<std::size_t> view;
  ViewWithout(iTokens, iExcluded, view);
  return view;
}

// Position of each token in a view, -1 for the tokens it leaves out.
void IndexInView(const std::vector<std::size_t>& iView, std::size_t iCount,
                 std::vector<int>& oIndex) {
  oIndex.assign(iCount, -1);
  for (std::size_t v = 0; v < iView.size(); ++v)
    oIndex[iView[v]] = static_cast<int>(v);
}

HRESULT FailWith(const char* iKey, const std::vector<std::u16string>& iOffending,
                 KVRUnicodeString& oMessage) {
  const std::u16string joined = JoinNonEmpty(iOffending);
  oMessage = CommandMessage(iKey, &joined);
  return E_FAIL;
}

// A "(" (or "-") must be followed by an identifier or a "("; the token that follows a faulty
// one is part of its offending string and is not examined itself.
HRESULT CheckFollowers(const KVRTPSDRFTokens& iTokens, int iKind, const char* iKey,
                       KVRUnicodeString& oMessage) {
  std::vector<std::u16string> offending;
  for (std::size_t i = 0; i < iTokens.size(); ++i) {
    if (!IsKind(iTokens[i], iKind))
      continue;
    if (i + 1 == iTokens.size()) {
      offending.push_back(iTokens[i].text);
      continue;
    }
    const int next = iTokens[i + 1].kind;
    if (next != KVRTPSDRFIdentifier && next != KVRTPSDRFLeftParenthesis) {
      offending.push_back(iTokens[i].text + iTokens[i + 1].text);
      ++i;
    }
  }
  return offending.empty() ? S_OK : FailWith(iKey, offending, oMessage);
}

// A "-" (or ")") must be preceded, modifiers set aside, by an identifier or a ")".
HRESULT CheckPredecessors(const KVRTPSDRFTokens& iTokens, const std::vector<std::size_t>& iViewM,
                          int iKind, const char* iKey, KVRUnicodeString& oMessage) {
  std::vector<std::u16string> offending;
  for (std::size_t v = 0; v < iViewM.size(); ++v) {
    const std::size_t at = iViewM[v];
    if (!IsKind(iTokens[at], iKind))
      continue;
    if (v == 0) {
      offending.push_back(TextsBetween(iTokens, 0, at));
      continue;
    }
    const std::size_t previous = iViewM[v - 1];
    const int kind = iTokens[previous].kind;
    if (kind != KVRTPSDRFRightParenthesis && kind != KVRTPSDRFIdentifier)
      offending.push_back(TextsBetween(iTokens, previous + 1, at));
  }
  return offending.empty() ? S_OK : FailWith(iKey, offending, oMessage);
}

HRESULT CheckDatumFeatureSeparation(const KVRTPSDRFTokens& iTokens,
                                    const std::vector<std::size_t>& iViewS,
                                    KVRUnicodeString& oMessage) {
  std::vector<std::u16string> offending;
  for (std::size_t v = 0; v + 1 < iViewS.size(); ++v) {
    const std::size_t at = iViewS[v];
    if (!IsKind(iTokens[at], KVRTPSDRFIdentifier))
      continue;
    const std::size_t next = iViewS[v + 1];
    if (IsKind(iTokens[next], KVRTPSDRFIdentifier)) {
      offending.push_back(TextsBetween(iTokens, at, next));
    } else if (IsKind(iTokens[next], KVRTPSDRFHyphen) && v + 2 < iViewS.size() &&
               !IsKind(iTokens[iViewS[v + 2]], KVRTPSDRFIdentifier)) {
      offending.push_back(TextsBetween(iTokens, at, iViewS[v + 2]));
    }
  }
  return offending.empty() ? S_OK
                           : FailWith("KVRTPSRefFrame.ErrorDFsSeperatedByHY", offending, oMessage);
}

// (level, number) of the collection a token belongs to; (0, 0) for none.
struct LevelPair {
  int level = 0;
  int number = 0;
  friend bool operator==(const LevelPair&, const LevelPair&) = default;
};

struct Labelling {
  std::vector<LevelPair> pairs;
  std::vector<int> counts; // collections per level, index 1 to the deepest
  int deepest = 0;
};

// The parentheses-only labelling (iCollection false) or the collection labelling, where the
// hyphens and the modifiers that follow a ")" belong to their collection. False when the depth
// falls below 0.
bool LabelTokens(const KVRTPSDRFTokens& iTokens, bool iCollection, bool iTrace,
                 Labelling& oLabelling) {
  int depth = 0;
  oLabelling.deepest = 0;
  for (const KVRTPSDRFToken& token : iTokens) {
    if (token.kind == KVRTPSDRFLeftParenthesis)
      oLabelling.deepest = std::max(oLabelling.deepest, ++depth);
    else if (token.kind == KVRTPSDRFRightParenthesis && --depth < 0)
      return false;
  }
  oLabelling.counts.assign(static_cast<std::size_t>(oLabelling.deepest) + 2, 0);
  oLabelling.pairs.assign(iTokens.size(), LevelPair{});
  std::vector<int>& counts = oLabelling.counts;
  depth = 0;
  for (std::size_t i = 0; i < iTokens.size(); ++i) {
    const int kind = iTokens[i].kind;
    const int previous = i > 0 ? iTokens[i - 1].kind : -1;
    LevelPair& pair = oLabelling.pairs[i];
    if (kind == KVRTPSDRFLeftParenthesis) {
      ++depth;
      pair = {depth, ++counts[depth]};
    } else if (kind == KVRTPSDRFRightParenthesis && depth >= 1) {
      pair = {depth, counts[depth]};
      --depth;
    } else if (iCollection && kind == KVRTPSDRFHyphen && depth >= 1) {
      pair = {depth, counts[depth]};
    } else if (iCollection && kind == KVRTPSDRFModifier && previous == KVRTPSDRFRightParenthesis) {
      pair = {depth + 1, counts[depth + 1]};
    } else if (iCollection && kind == KVRTPSDRFModifier && previous == KVRTPSDRFModifier) {
      pair = oLabelling.pairs[i - 1];
    }
    if (iTrace)
      std::fprintf(stderr, "%s  npl = %d   &   cnr = %d. \n",
                   KVRTPSDRFNarrow(iTokens[i].text).c_str(), pair.level, pair.number);
  }
  return true;
}

// The token of kind iKind that carries the pair, or -1.
int FindWithPair(const KVRTPSDRFTokens& iTokens, const Labelling& iLabelling, int iKind,
                 const LevelPair& iPair) {
  for (std::size_t i = 0; i < iTokens.size(); ++i)
    if (iTokens[i].kind == iKind && iLabelling.pairs[i] == iPair)
      return static_cast<int>(i);
  return -1;
}

void TraceReplacement(bool iTrace, const char* iFormat, const std::u16string& iBefore,
                      const std::u16string& iAfter) {
  if (iTrace)
    std::fprintf(stderr, iFormat, KVRTPSDRFNarrow(iBefore).c_str(),
                 KVRTPSDRFNarrow(iAfter).c_str());
}

// 1 with a trace when a step changed its text, S_OK otherwise.
HRESULT ChangeAnswer(bool iTrace, const char* iFormat, const std::u16string& iText,
                     const std::u16string& iOut) {
  if (iOut == iText)
    return S_OK;
  TraceReplacement(iTrace, iFormat, iText, iOut);
  return S_FALSE;
}

// The comparison of datum-feature members: 0 when one is missing or both are equal.
int CompareTexts(const std::u16string* iA, const std::u16string* iB) {
  if (!iA || !iB || *iA == *iB)
    return 0;
  return *iA < *iB ? -1 : 1;
}

std::u16string SortAndJoin(std::vector<std::u16string>& ioMembers) {
  std::stable_sort(
      ioMembers.begin(), ioMembers.end(),
      [](const std::u16string& a, const std::u16string& b) { return CompareTexts(&a, &b) < 0; });
  std::u16string joined;
  for (std::size_t m = 0; m < ioMembers.size(); ++m) {
    if (m > 0)
      joined += u"-";
    joined += ioMembers[m];
  }
  return joined;
}

// The members of a collection between two token positions (iEnd excluded): the texts cut at
// the collection's own hyphens.
std::vector<std::u16string> MembersBetween(const KVRTPSDRFTokens& iTokens,
                                           const Labelling& iLabelling, const LevelPair& iPair,
                                           std::size_t iBegin, std::size_t iEnd) {
  std::vector<std::u16string> members(1);
  for (std::size_t k = iBegin; k < iEnd; ++k) {
    if (iTokens[k].kind == KVRTPSDRFHyphen && iLabelling.pairs[k] == iPair)
      members.emplace_back();
    else
      members.back() += iTokens[k].text;
  }
  return members;
}

// Modifiers of a collection that apply to each of its members: "(M)", "(L)", "(P)" and the
// projected values, "[CF]".
bool IsDistributedModifier(int iModifierKind) {
  return iModifierKind >= KVRTPSDRFModifierM && iModifierKind <= KVRTPSDRFModifierCF;
}

} // namespace

bool KVRTPSDRFTraceOn() {
  return KVRGetEnv("KVR_QDM_DEBUG_ISO5459_2011_SUPPORT") != nullptr;
}

std::string KVRTPSDRFNarrow(const std::u16string& iText) {
  return KVRUnicodeString(iText).ConvertToUTF8();
}

std::u16string KVRTPSDRFJoinTokens(const KVRTPSDRFTokens& iTokens) {
  std::u16string text;
  for (const KVRTPSDRFToken& token : iTokens)
    text += token.text;
  return text;
}

KVRTPSDRFTextGrammar::KVRTPSDRFTextGrammar(const KVRTPSDRFDatums& iDatums)
    : KVRTPSDRFTextGrammar(KVRTPSDRFDatums(iDatums)) {}

KVRTPSDRFTextGrammar::KVRTPSDRFTextGrammar(KVRTPSDRFDatums&& iDatums)
    : _datums(std::move(iDatums)), _identifiers(BuildTokenizerIdentifiers(_datums, _parenthesised)),
      _identifierIndex(IndexOf(_identifiers)), _modifiers(ModifiersOf(_datums)),
      _trace(KVRTPSDRFTraceOn()) {}

// Without projected values the modifier vocabulary is the fixed symbols: one table serves every
// such grammar.
std::shared_ptr<const KVRTPSDRFTextGrammar::ModifierTable>
KVRTPSDRFTextGrammar::ModifiersOf(const KVRTPSDRFDatums& iDatums) {
  auto build = [&] {
    auto table = std::make_shared<ModifierTable>();
    table->vocabulary = BuildModifierVocabulary(iDatums);
    for (std::size_t e = 0; e < table->vocabulary.texts.size(); ++e)
      table->views.push_back({table->vocabulary.texts[e], table->vocabulary.kinds[e]});
    table->index = IndexOf(table->views);
    return std::shared_ptr<const ModifierTable>(std::move(table));
  };
  const bool projectedValues =
      std::any_of(iDatums.begin(), iDatums.end(),
                  [](const KVRTPSDRFDatum& iDatum) { return iDatum.givesProjectedValue; });
  if (projectedValues)
    return build();
  static const std::shared_ptr<const ModifierTable> fixed = build();
  return fixed;
}

KVRTPSDRFTextGrammar::FirstCharIndex KVRTPSDRFTextGrammar::IndexOf(const Views& iVocabulary) {
  // One key per entry: its first character above its position, so that ordering the keys
  // orders by first character and, within one, keeps the vocabulary order.
  FirstCharIndex index;
  std::vector<std::uint64_t>& keys = index.keys;
  keys.reserve(iVocabulary.size());
  for (std::size_t e = 0; e < iVocabulary.size(); ++e)
    if (!iVocabulary[e].text.empty())
      keys.push_back(std::uint64_t(iVocabulary[e].text[0]) << 32 | e);
  if (keys.size() <= 64) {
    std::sort(keys.begin(), keys.end());
    return index;
  }
  // A stable radix sort on the two bytes of the first character: linear in the size.
  std::vector<std::uint64_t> sorted(keys.size());
  for (int shift : {32, 40}) {
    std::size_t starts[257] = {};
    for (std::uint64_t key : keys)
      ++starts[((key >> shift) & 0xFF) + 1];
    if (starts[1] == keys.size())
      continue; // one bucket: the pass would change nothing
    for (std::size_t b = 1; b < 257; ++b)
      starts[b] += starts[b - 1];
    for (std::uint64_t key : keys)
      sorted[starts[(key >> shift) & 0xFF]++] = key;
    keys.swap(sorted);
  }
  return index;
}

// The first entry, in vocabulary order, that the text starts with at iAt; -1 when none.
int KVRTPSDRFTextGrammar::MatchAt(const Views& iVocabulary, const FirstCharIndex& iIndex,
                                  const std::u16string& iText, std::size_t iAt) {
  const std::uint64_t c = iText[iAt];
  for (auto k = std::lower_bound(iIndex.keys.begin(), iIndex.keys.end(), c << 32);
       k != iIndex.keys.end() && (*k >> 32) == c; ++k) {
    const auto e = static_cast<std::size_t>(*k & 0xFFFFFFFFu);
    const std::u16string_view entry = iVocabulary[e].text;
    if (iText.compare(iAt, entry.size(), entry) == 0)
      return static_cast<int>(e);
  }
  return -1;
}

void KVRTPSDRFTextGrammar::Cut(const std::u16string& iText, KVRTPSDRFTokens& oTokens) const {
  oTokens.clear();
  // A token holds one character at least.
  oTokens.reserve(iText.size());
  const std::size_t length = iText.size();
  std::size_t at = 0;
  bool previousPassUnrecognised = false;
  while (at < length) {
    const std::size_t start = at;
    for (int e; at < length && (e = MatchAt(_identifiers, _identifierIndex, iText, at)) >= 0;) {
      const KVRTPSDRFIdentifierView& entry = _identifiers[static_cast<std::size_t>(e)];
      oTokens.push_back({KVRTPSDRFIdentifier, entry.kind, std::u16string(entry.text)});
      at += entry.text.size();
    }
    const Views& modifiers = _modifiers->views;
    for (int e; at < length && (e = MatchAt(modifiers, _modifiers->index, iText, at)) >= 0;) {
      const KVRTPSDRFIdentifierView& entry = modifiers[static_cast<std::size_t>(e)];
      oTokens.push_back({KVRTPSDRFModifier, entry.kind, std::u16string(entry.text)});
      at += entry.text.size();
    }
    if (at < length) {
      const std::vector<std::u16string>& separators = SeparatorVocabulary();
      for (std::size_t s = 0; s < separators.size(); ++s) {
        if (iText[at] != separators[s][0])
          continue;
        oTokens.push_back({KVRTPSDRFLeftParenthesis + static_cast<int>(s), 0, separators[s]});
        ++at;
        break;
      }
    }
    if (at != start) {
      previousPassUnrecognised = false;
      continue;
    }
    // Nothing starts here: the character is unrecognised text, merged with the unrecognised
    // characters right before it.
    if (previousPassUnrecognised)
      oTokens.back().text += iText[at];
    else
      oTokens.push_back({KVRTPSDRFUnrecognised, 0, std::u16string(1, iText[at])});
    ++at;
    previousPassUnrecognised = true;
  }
}

const KVRTPSDRFTokens* KVRTPSDRFTextGrammar::Tokens(const std::u16string& iText,
                                                    HRESULT& oResult) const {
  if (iText.empty()) {
    oResult = S_FALSE;
    return nullptr;
  }
  // The steps of one call tokenise the same few texts again and again; the vocabularies do
  // not change while the grammar lives, so the tokens of a text are cut once.
  auto cached = std::find_if(_cache.begin(), _cache.end(),
                             [&](const CachedTokens& c) { return c.text == iText; });
  if (cached == _cache.end()) {
    if (_cache.size() < kCacheSize) {
      _cache.reserve(kCacheSize);
      cached = _cache.emplace(_cache.end());
    } else {
      cached = _cache.begin() + static_cast<std::ptrdiff_t>(_nextVictim);
      _nextVictim = (_nextVictim + 1) % kCacheSize;
    }
    cached->text = iText;
    Cut(iText, cached->tokens);
  }
  if (_trace)
    for (const KVRTPSDRFToken& token : cached->tokens)
      std::fprintf(stderr, "Identification = %d   And   Identifier = %s\n", token.kind,
                   KVRTPSDRFNarrow(token.text).c_str());
  oResult = cached->tokens.empty() ? E_FAIL : S_OK;
  return &cached->tokens;
}

HRESULT KVRTPSDRFTextGrammar::Tokenize(const std::u16string& iText,
                                       KVRTPSDRFTokens& oTokens) const {
  HRESULT hr = S_OK;
  if (const KVRTPSDRFTokens* tokens = Tokens(iText, hr))
    oTokens = *tokens;
  return hr;
}

HRESULT KVRTPSDRFTextGrammar::CheckIdentifiers(const std::u16string& iText,
                                               KVRUnicodeString& oMessage) const {
  oMessage = KVRUnicodeString();
  std::vector<std::u16string> unrecognised;
  bool identifier = false;
  HRESULT tokenized = S_OK;
  const KVRTPSDRFTokens* tokens = Tokens(iText, tokenized);
  if (tokenized == S_OK) {
    for (const KVRTPSDRFToken& token : *tokens) {
      if (token.text.empty())
        continue;
      if (token.kind == KVRTPSDRFUnrecognised)
        unrecognised.push_back(token.text);
      else if (token.kind == KVRTPSDRFIdentifier)
        identifier = true;
    }
  }
  if (unrecognised.empty() && identifier)
    return S_OK;
  if (unrecognised.empty()) {
    oMessage = CommandMessage("KVRTPSRefFrame.ErrorIdentifierDatumNotAvail");
    return E_FAIL;
  }
  ReportInvalidIdentifiers(unrecognised, oMessage);
  return E_FAIL;
}

HRESULT
KVRTPSDRFTextGrammar::ReportInvalidIdentifiers(const std::vector<std::u16string>& iUnrecognised,
                                               KVRUnicodeString& oMessage) const {
  if (iUnrecognised.empty())
    return S_OK;
  // Only the label of a datum from a collection, which is written doubled (P-P), can stand
  // unrecognised in a text.
  // The labels are those of the identifier vocabulary's mode 1, in its order: every datum
  // with a label gives its label there, once or more.
  for (const KVRTPSDRFDatum& datum : _datums) {
    const std::u16string& label = datum.label;
    if (!datum.hasLabel || label.empty())
      continue;
    if (std::find(iUnrecognised.begin(), iUnrecognised.end(), label) != iUnrecognised.end()) {
      oMessage = CommandMessage("KVRTPSRefFrame.ErrorIdentifierCGPattrnFeature", &label);
      return S_OK;
    }
  }
  const std::u16string joined = JoinNonEmpty(iUnrecognised);
  oMessage = CommandMessage(iUnrecognised.size() > 1 ? "KVRTPSRefFrame.ErrorIdentifierManyCG"
                                                     : "KVRTPSRefFrame.ErrorIdentifierSingleCG",
                            &joined);
  return S_OK;
}

HRESULT KVRTPSDRFTextGrammar::CheckParentheses(const std::u16string& iText,
                                               KVRUnicodeString& oMessage) const {
  oMessage = KVRUnicodeString();
  HRESULT tokenized = S_OK;
  const KVRTPSDRFTokens* cut = Tokens(iText, tokenized);
  if (FAILED(tokenized))
    return tokenized;
  // An empty text has no tokens, and nothing to refuse.
  static const KVRTPSDRFTokens kNone;
  const KVRTPSDRFTokens& tokens = cut ? *cut : kNone;
  const std::vector<std::size_t> viewM = ViewWithout(tokens, {KVRTPSDRFModifier});
  if (viewM.empty())
    return S_OK;
  HRESULT hr = CheckFollowers(tokens, KVRTPSDRFLeftParenthesis,
                              "KVRTPSRefFrame.ErrorLPFollowedByDForLP", oMessage);
  if (SUCCEEDED(hr))
    hr = CheckPredecessors(tokens, viewM, KVRTPSDRFHyphen, "KVRTPSRefFrame.ErrorHYPrecededByDForRP",
                           oMessage);
  if (SUCCEEDED(hr))
    hr =
        CheckFollowers(tokens, KVRTPSDRFHyphen, "KVRTPSRefFrame.ErrorHYFollowedByDForLP", oMessage);
  if (SUCCEEDED(hr))
    hr = CheckPredecessors(tokens, viewM, KVRTPSDRFRightParenthesis,
                           "KVRTPSRefFrame.ErrorRPPrecededByDForRP", oMessage);
  if (FAILED(hr))
    return hr;
  const std::vector<std::size_t> viewS =
      ViewWithout(tokens, {KVRTPSDRFModifier, KVRTPSDRFLeftParenthesis, KVRTPSDRFRightParenthesis});
  if (viewS.empty())
    return S_OK;
  hr = CheckDatumFeatureSeparation(tokens, viewS, oMessage);
  if (FAILED(hr))
    return hr;
  oMessage = KVRUnicodeString();
  int depth = 0;
  for (const KVRTPSDRFToken& token : tokens) {
    if (token.kind == KVRTPSDRFLeftParenthesis)
      ++depth;
    else if (token.kind == KVRTPSDRFRightParenthesis && --depth < 0)
      break;
  }
  if (depth != 0) {
    oMessage = CommandMessage("KVRTPSRefFrame.ErrorLPRPCompatibility");
    return E_FAIL;
  }
  return S_OK;
}

HRESULT KVRTPSDRFTextGrammar::RemoveUselessParentheses(const std::u16string& iText,
                                                       std::u16string& oText,
                                                       KVRUnicodeString& oMessage) const {
  oMessage = KVRUnicodeString();
  const HRESULT hr = RemoveParentheses(iText, oText);
  if (hr == S_FALSE)
    oMessage = KVRMsgCatalog::BuildMessage(
        kCatalog, "KVRTPSRefFrame.ModifiedDRFStringAfterRemovalofUselessParentheses");
  return hr;
}

HRESULT KVRTPSDRFTextGrammar::RemoveParentheses(const std::u16string& iText,
                                                std::u16string& oText) const {
  oText = iText;
  KVRTPSDRFTokens tokens;
  if (Tokenize(iText, tokens) != S_OK)
    return S_OK;
  // A pass changes the text exactly when it removes tokens (no token is empty). The buffers
  // serve every pass.
  Labelling labelling;
  std::vector<std::size_t> viewA, viewB;
  std::vector<int> inA, inB;
  std::vector<bool> marked;
  for (bool changed = true; changed;) {
    const std::u16string before = _trace ? KVRTPSDRFJoinTokens(tokens) : std::u16string();
    if (!LabelTokens(tokens, false, _trace, labelling)) {
      oText = KVRTPSDRFJoinTokens(tokens);
      return E_FAIL;
    }
    ViewWithout(tokens, {KVRTPSDRFModifier}, viewA);
    ViewWithout(tokens, {KVRTPSDRFModifier, KVRTPSDRFIdentifier}, viewB);
    IndexInView(viewA, tokens.size(), inA);
    IndexInView(viewB, tokens.size(), inB);
    marked.assign(tokens.size(), false);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      if (tokens[i].kind != KVRTPSDRFRightParenthesis)
        continue;
      const int open =
          FindWithPair(tokens, labelling, KVRTPSDRFLeftParenthesis, labelling.pairs[i]);
      if (open < 0)
        continue;
      // No modifier applies to the collection.
      bool useless = i + 1 == tokens.size() || tokens[i + 1].kind == KVRTPSDRFRightParenthesis ||
                     tokens[i + 1].kind == KVRTPSDRFHyphen;
      // The pair only wraps another pair and that pair's modifiers.
      if (!useless && inA[i] > 0) {
        const std::size_t inner = viewA[static_cast<std::size_t>(inA[i] - 1)];
        const std::size_t afterOpen = static_cast<std::size_t>(inA[open] + 1);
        if (tokens[inner].kind == KVRTPSDRFRightParenthesis && !marked[inner] &&
            afterOpen < viewA.size()) {
          const int innerOpen =
              FindWithPair(tokens, labelling, KVRTPSDRFLeftParenthesis, labelling.pairs[inner]);
          useless = innerOpen >= 0 && viewA[afterOpen] == static_cast<std::size_t>(innerOpen);
        }
      }
      // Only identifiers and modifiers stand inside.
      if (!useless && inB[i] > 0)
        useless =
            tokens[viewB[static_cast<std::size_t>(inB[i] - 1)]].kind == KVRTPSDRFLeftParenthesis;
      if (useless)
        marked[i] = marked[static_cast<std::size_t>(open)] = true;
    }
    changed = false;
    for (std::size_t i = tokens.size(); i-- > 0;) {
      if (!marked[i])
        continue;
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
    }
    TraceReplacement(_trace, "%s has been replaced by %s. \n", before,
                     _trace ? KVRTPSDRFJoinTokens(tokens) : std::u16string());
  }
  oText = KVRTPSDRFJoinTokens(tokens);
  if (oText == iText)
    return S_OK;
  TraceReplacement(_trace, "Useless parentheses have been removed. %s has been replaced by %s. \n",
                   iText, oText);
  return S_FALSE;
}

HRESULT KVRTPSDRFTextGrammar::DistributeModifiers(const std::u16string& iText,
                                                  std::u16string& oText) const {
  oText = iText;
  KVRTPSDRFTokens tokens;
  if (Tokenize(iText, tokens) != S_OK)
    return S_OK;
  // A pass changes the text exactly when it makes a copy.
  Labelling labelling;
  for (bool changed = true; changed;) {
    changed = false;
    const std::u16string before = _trace ? KVRTPSDRFJoinTokens(tokens) : std::u16string();
    if (!LabelTokens(tokens, true, _trace, labelling)) {
      oText = KVRTPSDRFJoinTokens(tokens);
      return E_FAIL;
    }
    if (labelling.deepest == 0) {
      oText = iText;
      return S_OK;
    }
    std::vector<LevelPair>& pairs = labelling.pairs;
    const std::size_t count = tokens.size();
    for (std::size_t i = 0; i < count && i < tokens.size(); ++i) {
      if (tokens[i].kind != KVRTPSDRFModifier || !IsDistributedModifier(tokens[i].identification))
        continue;
      const LevelPair pair = pairs[i];
      if (pair.level < 1 || pair.number < 1)
        continue;
      const KVRTPSDRFToken modifier = tokens[i];
      int copies = 0;
      // A copy goes right after each member: before each hyphen of the collection and before
      // its right parenthesis.
      for (std::size_t j = 1; j < i; ++j) {
        const int kind = tokens[j].kind;
        if ((kind != KVRTPSDRFHyphen && kind != KVRTPSDRFRightParenthesis) || !(pairs[j] == pair))
          continue;
        KVRTPSDRFToken& member = tokens[j - 1];
        if (member.kind == KVRTPSDRFIdentifier && IsCollectionIdentifier(member.identification) &&
            member.identification <= KVRTPSDRFProjectedCollection) {
          member.text = u"(" + member.text + u")";
          member.identification += 3;
        }
        const LevelPair memberPair = pairs[j - 1];
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(j), modifier);
        pairs.insert(pairs.begin() + static_cast<std::ptrdiff_t>(j), memberPair);
        ++j;
        ++i;
        ++copies;
      }
      if (copies > 0) {
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i));
        pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    }
    TraceReplacement(_trace, "%s has been replaced by %s. \n", before,
                     _trace ? KVRTPSDRFJoinTokens(tokens) : std::u16string());
  }
  oText = KVRTPSDRFJoinTokens(tokens);
  return ChangeAnswer(_trace,
                      "Distribution of the modifiers is done. %s has been replaced by %s. \n",
                      iText, oText);
}

HRESULT KVRTPSDRFTextGrammar::OrderModifiers(const std::u16string& iText,
                                             std::u16string& oText) const {
  oText = iText;
  KVRTPSDRFTokens tokens;
  if (Tokenize(iText, tokens) != S_OK)
    return S_OK;
  for (std::size_t start = 0; start < tokens.size();) {
    std::size_t end = start;
    while (end < tokens.size() && tokens[end].kind == KVRTPSDRFModifier)
      ++end;
    if (end - start >= 2)
      std::stable_sort(tokens.begin() + static_cast<std::ptrdiff_t>(start),
                       tokens.begin() + static_cast<std::ptrdiff_t>(end),
                       [](const KVRTPSDRFToken& a, const KVRTPSDRFToken& b) {
                         return a.identification < b.identification;
                       });
    start = end == start ? start + 1 : end;
  }
  oText = KVRTPSDRFJoinTokens(tokens);
  return ChangeAnswer(_trace, "Ordering of the modifiers is done. %s has been replaced by %s. \n",
                      iText, oText);
}

HRESULT KVRTPSDRFTextGrammar::OrderDatumFeatures(const std::u16string& iText,
                                                 std::u16string& oText) const {
  oText = iText;
  KVRTPSDRFTokens tokens;
  if (Tokenize(iText, tokens) != S_OK)
    return S_OK;
  Labelling labelling;
  if (!LabelTokens(tokens, true, _trace, labelling))
    return E_FAIL;
  bool hyphenOutside = false;
  for (std::size_t i = 0; i < tokens.size(); ++i)
    hyphenOutside |= tokens[i].kind == KVRTPSDRFHyphen && labelling.pairs[i] == LevelPair{};
  // Deepest collections first, so that a member holding a collection is already in order.
  for (int level = labelling.deepest; level >= 1; --level) {
    for (int number = 1; number <= labelling.counts[static_cast<std::size_t>(level)]; ++number) {
      const LevelPair pair{level, number};
      const int open = FindWithPair(tokens, labelling, KVRTPSDRFLeftParenthesis, pair);
      const int close = FindWithPair(tokens, labelling, KVRTPSDRFRightParenthesis, pair);
      if (open < 0 || close <= open)
        continue;
      std::vector<std::u16string> members =
          MembersBetween(tokens, labelling, pair, static_cast<std::size_t>(open + 1),
                         static_cast<std::size_t>(close));
      KVRTPSDRFTokens ordered;
      if (Tokenize(SortAndJoin(members), ordered) != S_OK ||
          ordered.size() != static_cast<std::size_t>(close - open - 1))
        continue;
      std::copy(ordered.begin(), ordered.end(), tokens.begin() + open + 1);
    }
  }
  oText = KVRTPSDRFJoinTokens(tokens);
  if (hyphenOutside) {
    std::u16string box;
    OrderBoxDatumFeatures(oText, box);
    oText = box;
  }
  return ChangeAnswer(_trace, "Ordering Of DatumFeatures is done. %s has been replaced by %s. \n",
                      iText, oText);
}

HRESULT KVRTPSDRFTextGrammar::OrderBoxDatumFeatures(const std::u16string& iText,
                                                    std::u16string& oText) const {
  oText = iText;
  KVRTPSDRFTokens tokens;
  if (Tokenize(iText, tokens) != S_OK)
    return S_OK;
  Labelling labelling;
  if (!LabelTokens(tokens, true, _trace, labelling))
    return E_FAIL;
  std::vector<std::u16string> members =
      MembersBetween(tokens, labelling, LevelPair{}, 0, tokens.size());
  if (members.size() >= 2)
    oText = SortAndJoin(members);
  return ChangeAnswer(_trace,
                      "Ordering Of Box DatumFeatures is done. %s has been replaced by %s. \n",
                      iText, oText);
}

HRESULT KVRTPSDRFTextGrammar::NormalizeText(const std::u16string& iText,
                                            std::u16string& oText) const {
  KVRUnicodeString message;
  if (FAILED(CheckIdentifiers(iText, message)) || FAILED(CheckParentheses(iText, message)))
    return E_FAIL;
  // A structural failure leaves the caller's output as it was and still answers S_OK.
  std::u16string t1, t2, t3, t4, t5;
  if (FAILED(RemoveParentheses(iText, t1)) || FAILED(DistributeModifiers(t1, t2)) ||
      FAILED(RemoveParentheses(t2, t3)))
    return S_OK;
  OrderModifiers(t3, t4);
  if (FAILED(OrderDatumFeatures(t4, t5)))
    return S_OK;
  // Ordering moves whole members; a member that starts with a modifier ("[CF]A-A") would be
  // moved behind a hyphen, where the diagnostics refuse it. Such a text keeps its order, so
  // a text that passes the diagnostics always normalises to one that passes them too.
  if (t5 != t4 && (FAILED(CheckIdentifiers(t5, message)) || FAILED(CheckParentheses(t5, message))))
    t5 = t4;
  oText = t5;
  return t5 == iText ? S_OK : S_FALSE;
}
