#include "drf/KVRTPSDRFTextGrammar.h"

#include "system/KVRGetEnv.h"
#include "system/KVRMsgCatalog.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <unordered_set>
#include <utility>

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
std::vector<std::size_t> ViewWithout(const KVRTPSDRFTokens& iTokens,
                                     std::initializer_list<int> iExcluded) {
  unsigned excluded = 0;
  for (const int kind : iExcluded)
    excluded |= 1u << kind;
  std::vector<std::size_t> view;
  view.reserve(iTokens.size());
  for (std::size_t i = 0; i < iTokens.size(); ++i)
    if (!(excluded >> iTokens[i].kind & 1u))
      view.push_back(i);
  return view;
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

// The members in order from iFirst on (those before it keep their place), joined by hyphens.
std::u16string SortAndJoin(std::vector<std::u16string>& ioMembers, std::size_t iFirst = 0) {
  std::stable_sort(
      ioMembers.begin() + static_cast<std::ptrdiff_t>(std::min(iFirst, ioMembers.size())),
      ioMembers.end(),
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

// The passes of a step (ParenthesisRemoval, ModifierDistribution) until one changes nothing.
// Traced, each pass shows the text before and after it, and each pass after the first the
// labelling (the parentheses-only one, or with iCollection the collection labelling) of the
// text it starts from, as the first pass's caller showed it.
template <class Passes> void RunPasses(Passes& ioPasses, bool iCollection, bool iTrace) {
  Labelling labelling;
  for (;;) {
    const std::u16string before = iTrace ? ioPasses.Text() : std::u16string();
    const bool changed = ioPasses.Pass();
    TraceReplacement(iTrace, "%s has been replaced by %s. \n", before,
                     iTrace ? ioPasses.Text() : std::u16string());
    if (!changed)
      return;
    if (iTrace)
      LabelTokens(ioPasses.Tokens(), iCollection, iTrace, labelling);
  }
}

// The number of tokens in each cell of a token list, summed over ranges of cells in logarithmic
// time (a Fenwick tree). Every cell starts with one token.
class CellCounts {
public:
  explicit CellCounts(std::size_t iCells) : _sums(iCells + 1) {
    for (std::size_t i = 1; i < _sums.size(); ++i)
      _sums[i] = static_cast<long long>(i & (~i + 1));
  }
  void Add(std::size_t iCell, long long iDelta) {
    for (std::size_t i = iCell + 1; i < _sums.size(); i += i & (~i + 1))
      _sums[i] += iDelta;
  }
  // The tokens of the cells before iCell.
  long long Before(std::size_t iCell) const {
    long long sum = 0;
    for (std::size_t i = iCell; i > 0; i -= i & (~i + 1))
      sum += _sums[i];
    return sum;
  }

private:
  std::vector<long long> _sums;
};

// The removal of useless parentheses, pass after pass until a pass marks nothing. Whether a pair
// is useless depends only on the neighbours of its parentheses: in the whole list, among the
// tokens that are no modifiers (view A) and among those that are neither modifiers nor
// identifiers (view B). So a pass asks again only about the pairs beside a removed one, in text
// order as a pass over the whole text does; the pairs it does not ask about would answer as
// before.
class ParenthesisRemoval {
public:
  // The tokens of a text whose depth never falls below 0.
  explicit ParenthesisRemoval(const KVRTPSDRFTokens& iTokens)
      : _tokens(iTokens), _store(kArrays * iTokens.size()) {
    // The tables of the tokens share one block: texts are short, and the removal runs for
    // each text of an analysis.
    const std::size_t size = iTokens.size();
    int* at = _store.data();
    for (int** table : {&_match, &_alive, &_marked, &_all.previous, &_all.next, &_viewA.previous,
                        &_viewA.next, &_viewB.previous, &_viewB.next}) {
      *table = at;
      at += size;
    }
    std::fill_n(_match, size, -1);
    std::fill_n(_alive, size, 1);
    std::fill_n(_marked, size, 0);
    const int count = static_cast<int>(iTokens.size());
    std::vector<int> open;
    open.reserve(iTokens.size());
    _candidates.reserve(iTokens.size() / 2);
    for (int t = 0; t < count; ++t) {
      if (Kind(t) == KVRTPSDRFLeftParenthesis) {
        open.push_back(t);
      } else if (Kind(t) == KVRTPSDRFRightParenthesis && !open.empty()) {
        _match[t] = open.back();
        _match[static_cast<std::size_t>(open.back())] = t;
        open.pop_back();
        _candidates.push_back(t);
      }
    }
    _all.Build(iTokens, [](int) { return true; });
    _viewA.Build(iTokens, [](int iKind) { return iKind != KVRTPSDRFModifier; });
    _viewB.Build(iTokens, [](int iKind) {
      return iKind != KVRTPSDRFModifier && iKind != KVRTPSDRFIdentifier;
    });
  }

  ParenthesisRemoval(const ParenthesisRemoval&) = delete;
  ParenthesisRemoval& operator=(const ParenthesisRemoval&) = delete;

  // One pass: marks the useless pairs and removes them; false when it marked none.
  bool Pass() {
    ++_pass;
    std::vector<int>& marked = _markedNow;
    marked.clear();
    marked.reserve(2 * _candidates.size());
    for (const int close : _candidates) {
      const int open = _match[static_cast<std::size_t>(close)];
      if (open < 0 || !_alive[static_cast<std::size_t>(close)] || !Useless(close, open))
        continue;
      _marked[static_cast<std::size_t>(close)] = _marked[static_cast<std::size_t>(open)] = _pass;
      marked.push_back(open);
      marked.push_back(close);
    }
    _candidates.clear();
    if (marked.empty())
      return false;
    for (const int t : marked)
      _alive[static_cast<std::size_t>(t)] = 0;
    // The pairs whose neighbours changed are asked again: those of a live ")" whose next token
    // changed (rule 1), of a live ")" whose previous token in view A or B changed and of a live
    // "(" whose next token in view A changed (rules 2 and 3).
    for (const int t : marked) {
      AskAgain(_all.Unlink(t).before, KVRTPSDRFRightParenthesis, false);
      const Links::Neighbours a = _viewA.Unlink(t);
      AskAgain(a.before, KVRTPSDRFLeftParenthesis, true);
      AskAgain(a.after, KVRTPSDRFRightParenthesis, false);
      AskAgain(_viewB.Unlink(t).after, KVRTPSDRFRightParenthesis, false);
    }
    std::sort(_candidates.begin(), _candidates.end());
    _candidates.erase(std::unique(_candidates.begin(), _candidates.end()), _candidates.end());
    return true;
  }

  KVRTPSDRFTokens Tokens() const {
    KVRTPSDRFTokens remaining;
    for (std::size_t t = 0; t < _tokens.size(); ++t)
      if (_alive[t])
        remaining.push_back(_tokens[t]);
    return remaining;
  }

  std::u16string Text() const {
    std::u16string text;
    for (std::size_t t = 0; t < _tokens.size(); ++t)
      if (_alive[t])
        text += _tokens[t].text;
    return text;
  }

private:
  // A list of some of the tokens, linked in text order.
  struct Links {
    int* previous = nullptr;
    int* next = nullptr;
    template <class Keep> void Build(const KVRTPSDRFTokens& iTokens, Keep iKeep) {
      std::fill_n(previous, iTokens.size(), -1);
      std::fill_n(next, iTokens.size(), -1);
      int last = -1;
      for (int t = 0; t < static_cast<int>(iTokens.size()); ++t) {
        if (!iKeep(iTokens[static_cast<std::size_t>(t)].kind))
          continue;
        previous[static_cast<std::size_t>(t)] = last;
        if (last >= 0)
          next[static_cast<std::size_t>(last)] = t;
        last = t;
      }
    }
    struct Neighbours {
      int before, after;
    };
    // Takes a parenthesis out; answers the tokens that were beside it, whose next and previous
    // tokens change.
    Neighbours Unlink(int iToken) {
      const int before = previous[static_cast<std::size_t>(iToken)];
      const int after = next[static_cast<std::size_t>(iToken)];
      if (before >= 0)
        next[static_cast<std::size_t>(before)] = after;
      if (after >= 0)
        previous[static_cast<std::size_t>(after)] = before;
      return {before, after};
    }
  };

  int Kind(int iToken) const { return _tokens[static_cast<std::size_t>(iToken)].kind; }

  bool Useless(int iClose, int iOpen) const {
    // No modifier applies to the collection.
    const int after = _all.next[static_cast<std::size_t>(iClose)];
    if (after < 0 || Kind(after) == KVRTPSDRFRightParenthesis || Kind(after) == KVRTPSDRFHyphen)
      return true;
    // The pair only wraps another pair and that pair's modifiers.
    const int inner = _viewA.previous[static_cast<std::size_t>(iClose)];
    const int afterOpen = _viewA.next[static_cast<std::size_t>(iOpen)];
    if (inner >= 0 && Kind(inner) == KVRTPSDRFRightParenthesis &&
        _marked[static_cast<std::size_t>(inner)] != _pass && afterOpen >= 0) {
      const int innerOpen = _match[static_cast<std::size_t>(inner)];
      if (innerOpen >= 0 && afterOpen == innerOpen)
        return true;
    }
    // Only identifiers and modifiers stand inside.
    const int before = _viewB.previous[static_cast<std::size_t>(iClose)];
    return before >= 0 && Kind(before) == KVRTPSDRFLeftParenthesis;
  }

  // Asks the next pass about the pair of iToken when it is a live parenthesis of iKind; a token
  // marked in this pass is no longer live.
  void AskAgain(int iToken, int iKind, bool iOpening) {
    if (iToken < 0 || !_alive[static_cast<std::size_t>(iToken)] || Kind(iToken) != iKind)
      return;
    const int close = iOpening ? _match[static_cast<std::size_t>(iToken)] : iToken;
    if (close >= 0)
      _candidates.push_back(close);
  }

  static constexpr std::size_t kArrays = 9;
  const KVRTPSDRFTokens& _tokens;
  std::vector<int> _store; // the nine tables below, one after the other
  int* _match = nullptr;   // the other parenthesis of a pair
  int* _alive = nullptr;
  int* _marked = nullptr; // the pass that marked a parenthesis
  Links _all, _viewA, _viewB;
  std::vector<int> _candidates; // the ")" the next pass asks about, in text order
  std::vector<int> _markedNow;  // the parentheses a pass marks, kept from pass to pass
  int _pass = 0;
};

// The distribution of modifiers, pass after pass until a pass copies nothing. A pass visits the
// tokens in order, up to the number of tokens the text had when it began; a modifier of kind 2
// to 5 that follows the ")" of a collection, directly or after other modifiers of that run, is
// copied right after each member of the collection and removed, and the token after it is not
// visited in that pass. Only those runs change, so a pass here visits only the runs that still
// hold such a modifier, and a count of tokens by cell gives the position of each run as the
// text stands. A copy after a member that ends with a collection joins that collection's run
// and travels down in a later pass; any other copy stays where it is.
class ModifierDistribution {
public:
  // The tokens of a text whose depth never falls below 0.
  explicit ModifierDistribution(const KVRTPSDRFTokens& iTokens)
      : _tokens(iTokens), _store(kTables * iTokens.size()), _cells(iTokens.size()),
        _count(static_cast<long long>(iTokens.size())) {
    // The tables by token share one block: texts are short, and the distribution runs for each
    // text with collections.
    int* at = _store.data();
    for (int** table : {&_childOfSlot, &_isSlot, &_alive, &_parenthesised, &_deadCount}) {
      *table = at;
      at += iTokens.size();
    }
    std::fill_n(_childOfSlot, iTokens.size(), -1);
    std::fill_n(_alive, iTokens.size(), 1);
    const int count = static_cast<int>(iTokens.size());
    // Four tables by token in one block: of a hyphen, the "(" of its collection (owner); of a
    // parenthesis, its collection (ofOpen, ofClose); of a modifier, its run (runOf).
    std::vector<int> tables(4 * iTokens.size(), -1);
    int* const owner = tables.data();
    int* const ofOpen = owner + iTokens.size();
    int* const ofClose = ofOpen + iTokens.size();
    int* const runOf = ofClose + iTokens.size();
    std::vector<int> open;
    open.reserve(iTokens.size());
    _runs.reserve(iTokens.size() / 2);
    for (int t = 0; t < count; ++t) {
      const int kind = Kind(t);
      if (kind == KVRTPSDRFLeftParenthesis) {
        open.push_back(t);
      } else if (kind == KVRTPSDRFRightParenthesis && !open.empty()) {
        ofOpen[static_cast<std::size_t>(open.back())] = ofClose[static_cast<std::size_t>(t)] =
            static_cast<int>(_runs.size());
        _runs.push_back({t, {}, 0});
        open.pop_back();
      } else if (kind == KVRTPSDRFHyphen && !open.empty()) {
        owner[static_cast<std::size_t>(t)] = open.back();
      }
    }
    // The slots of each collection, in text order: its own hyphens, then its ")".
    auto collectionOfSlot = [&](int iToken) {
      if (Kind(iToken) == KVRTPSDRFRightParenthesis)
        return ofClose[static_cast<std::size_t>(iToken)];
      const int o = owner[static_cast<std::size_t>(iToken)];
      return o >= 0 ? ofOpen[static_cast<std::size_t>(o)] : -1;
    };
    _slotStart.assign(_runs.size() + 1, 0);
    for (int t = 0; t < count; ++t)
      if (const int c = collectionOfSlot(t); c >= 0)
        ++_slotStart[static_cast<std::size_t>(c) + 1];
    for (std::size_t c = 0; c < _runs.size(); ++c)
      _slotStart[c + 1] += _slotStart[c];
    _slots.resize(static_cast<std::size_t>(_slotStart.back()));
    std::vector<int> fill(_slotStart.begin(), _slotStart.end() - 1);
    // The run a modifier belongs to: that of the collection whose ")" it follows.
    for (int t = 0; t < count; ++t) {
      if (Kind(t) == KVRTPSDRFModifier && t > 0)
        runOf[static_cast<std::size_t>(t)] =
            Kind(t - 1) == KVRTPSDRFRightParenthesis ? ofClose[static_cast<std::size_t>(t) - 1]
            : Kind(t - 1) == KVRTPSDRFModifier       ? runOf[static_cast<std::size_t>(t) - 1]
                                                     : -1;
      const int c = collectionOfSlot(t);
      if (c < 0)
        continue;
      _slots[static_cast<std::size_t>(fill[static_cast<std::size_t>(c)]++)] = t;
      _isSlot[static_cast<std::size_t>(t)] = 1;
      // A slot follows a member; when the member ends with a collection and its run, copies
      // put there join that run.
      const int before = t - 1;
      _childOfSlot[static_cast<std::size_t>(t)] =
          Kind(before) == KVRTPSDRFRightParenthesis ? ofClose[static_cast<std::size_t>(before)]
          : Kind(before) == KVRTPSDRFModifier       ? runOf[static_cast<std::size_t>(before)]
                                                    : -1;
    }
    for (std::size_t c = 0; c < _runs.size(); ++c) {
      Run& run = _runs[c];
      long long gap = 0;
      for (int t = run.close + 1; t < count && Kind(t) == KVRTPSDRFModifier; ++t) {
        if (IsDistributedModifier(_tokens[static_cast<std::size_t>(t)].identification)) {
          run.elements.push_back({t, t, gap});
          gap = 0;
        } else {
          ++gap;
        }
      }
      run.trailing = gap;
      if (!run.elements.empty())
        _active.push_back(static_cast<int>(c));
    }
    _listed.assign(_runs.size(), 0);
  }

  // The tables point into the object's own block.
  ModifierDistribution(const ModifierDistribution&) = delete;
  ModifierDistribution& operator=(const ModifierDistribution&) = delete;

  // One pass: false when it copied nothing.
  bool Pass() {
    ++_pass;
    const long long count = _count;
    bool cut = false;
    long long made = 0;
    std::vector<int>& given = _given; // the runs that received copies
    std::vector<Element>& kept = _kept;
    given.clear();
    for (const int c : _active) {
      if (cut)
        break;
      Run& run = _runs[static_cast<std::size_t>(c)];
      // The position of the run's first token as the text stands.
      long long at = _cells.Before(static_cast<std::size_t>(run.close) + 1);
      bool skip = false;
      long long carry = 0; // modifiers left behind before the next element kept
      kept.clear();
      for (const Element& element : run.elements) {
        auto keep = [&] {
          kept.push_back({element.source, element.cell, carry + element.gap});
          carry = 0;
        };
        if (cut) {
          keep();
          continue;
        }
        // The modifiers of other kinds before it are visited, or the first of them skipped.
        if (element.gap > 0) {
          at += element.gap;
          skip = false;
        }
        if (skip) {
          skip = false;
          keep();
          ++at;
          continue;
        }
        if (at >= count) {
          cut = true;
          keep();
          continue;
        }
        const long long copies = Distribute(c, element.source, given);
        _cells.Add(static_cast<std::size_t>(element.cell), -1);
        if (element.cell == element.source)
          _alive[static_cast<std::size_t>(element.source)] = 0;
        _count += copies - 1;
        // The copies went before it; the token that takes its place is not visited.
        at += copies;
        skip = true;
        carry += element.gap;
        ++made;
      }
      run.trailing += carry;
      run.elements.swap(kept);
    }
    // The runs of the next pass, in text order.
    std::vector<int>& next = _next;
    next.clear();
    for (const int c : _active) {
      if (_runs[static_cast<std::size_t>(c)].elements.empty())
        continue;
      next.push_back(c);
      _listed[static_cast<std::size_t>(c)] = _pass;
    }
    std::vector<int>& joined = _joined;
    joined.clear();
    for (const int c : given) {
      if (_listed[static_cast<std::size_t>(c)] == _pass)
        continue;
      _listed[static_cast<std::size_t>(c)] = _pass;
      joined.push_back(c);
    }
    std::sort(joined.begin(), joined.end());
    _active.clear();
    std::merge(next.begin(), next.end(), joined.begin(), joined.end(), std::back_inserter(_active));
    return made > 0;
  }

  KVRTPSDRFTokens Tokens() const {
    KVRTPSDRFTokens tokens;
    Walk([&](const KVRTPSDRFToken& iToken, bool iParenthesised) {
      tokens.push_back(iToken);
      if (iParenthesised) {
        tokens.back().text = u"(" + iToken.text + u")";
        tokens.back().identification += 3;
      }
    });
    return tokens;
  }

  std::u16string Text() const {
    std::u16string text;
    Walk([&](const KVRTPSDRFToken& iToken, bool iParenthesised) {
      if (iParenthesised)
        text += u'(';
      text += iToken.text;
      if (iParenthesised)
        text += u')';
    });
    return text;
  }

private:
  // A modifier of a run that is still to be distributed: the token it copies, the cell it lies
  // in (its own token, or the slot before which the copies arrive) and the number of modifiers
  // of other kinds right before it.
  struct Element {
    int source;
    int cell;
    long long gap;
  };
  struct Run {
    int close; // the ")" of its collection
    std::vector<Element> elements;
    long long trailing; // modifiers of other kinds after the last element
  };

  int Kind(int iToken) const { return _tokens[static_cast<std::size_t>(iToken)].kind; }

  // The copies of a modifier right after each member of a collection; answers their number.
  long long Distribute(int iCollection, int iSource, std::vector<int>& ioGiven) {
    const int first = _slotStart[static_cast<std::size_t>(iCollection)];
    const int end = _slotStart[static_cast<std::size_t>(iCollection) + 1];
    for (int s = first; s < end; ++s) {
      const int slot = _slots[static_cast<std::size_t>(s)];
      if (const int child = _childOfSlot[static_cast<std::size_t>(slot)]; child >= 0) {
        Run& run = _runs[static_cast<std::size_t>(child)];
        run.elements.push_back({iSource, slot, run.trailing});
        run.trailing = 0;
        ioGiven.push_back(child);
      } else {
        // A datum from a collection receives its first modifier as a whole: (X).
        const KVRTPSDRFToken& member = _tokens[static_cast<std::size_t>(slot) - 1];
        if (_deadCount[static_cast<std::size_t>(slot)] == 0 && member.kind == KVRTPSDRFIdentifier &&
            IsCollectionIdentifier(member.identification) &&
            member.identification <= KVRTPSDRFProjectedCollection)
          _parenthesised[static_cast<std::size_t>(slot) - 1] = 1;
        ++_deadCount[static_cast<std::size_t>(slot)];
        _deadCopies.emplace_back(slot, iSource);
      }
      _cells.Add(static_cast<std::size_t>(slot), 1);
    }
    return end - first;
  }

  // The tokens of the text as it stands, in order, with whether each is put in parentheses.
  template <class Emit> void Walk(Emit iEmit) const {
    // The copies that stay, grouped by slot in the order they were made; the starts of the
    // slots and the next place in each share one block.
    std::vector<std::size_t> starts(2 * _tokens.size() + 1, 0);
    std::size_t* const start = starts.data();
    std::size_t* const fill = start + _tokens.size() + 1;
    for (std::size_t t = 0; t < _tokens.size(); ++t)
      start[t + 1] = start[t] + static_cast<std::size_t>(_deadCount[t]);
    std::copy(start, start + _tokens.size(), fill);
    std::vector<int> copies(_deadCopies.size());
    for (const auto& [slot, source] : _deadCopies)
      copies[fill[static_cast<std::size_t>(slot)]++] = source;
    for (std::size_t t = 0; t < _tokens.size(); ++t) {
      if (_isSlot[t] && _childOfSlot[t] >= 0) {
        for (const Element& element : _runs[static_cast<std::size_t>(_childOfSlot[t])].elements)
          if (element.cell == static_cast<int>(t))
            iEmit(_tokens[static_cast<std::size_t>(element.source)], false);
      } else if (_isSlot[t]) {
        for (std::size_t c = start[t]; c < start[t + 1]; ++c)
          iEmit(_tokens[static_cast<std::size_t>(copies[c])], false);
      }
      if (_alive[t])
        iEmit(_tokens[t], _parenthesised[t] != 0);
    }
  }

  const KVRTPSDRFTokens& _tokens;
  std::vector<Run> _runs; // by collection, in the order of their ")"
  std::vector<int> _slotStart, _slots;
  static constexpr std::size_t kTables = 5;
  std::vector<int> _store;                      // the five tables below, one after the other
  int* _childOfSlot = nullptr;                  // the run that copies put before a slot join, or -1
  int* _isSlot = nullptr;                       // 1 for a slot
  int* _alive = nullptr;                        // 0 for a modifier distributed away
  int* _parenthesised = nullptr;                // 1 for a datum from a collection written (X)
  int* _deadCount = nullptr;                    // copies that stay, by slot
  std::vector<std::pair<int, int>> _deadCopies; // (slot, copied modifier), in order made
  std::vector<int> _active;                     // runs still to distribute, in text order
  std::vector<int> _listed;                     // the pass that last listed a run
  // The lists of a pass, kept for their room from one pass to the next.
  std::vector<int> _given, _next, _joined;
  std::vector<Element> _kept;
  int _pass = 0;
  CellCounts _cells;
  long long _count; // tokens of the text as it stands
};

// The ordering of the members of each collection, the deepest collections first: a
// collection's members, cut at its own hyphens, are sorted and joined, and the tokens of the
// joined text take the place of its inside when they are as many. The tokenizer reads at most
// the longest vocabulary entry ahead of a position, so when the tokens near the ends of the
// members are cut as they stand in the members' new order, the joined text cuts into the
// members' own tokens: the members are then relinked in a list, and only those tokens are cut
// again. A collection where that is not so is cut anew, and so is every collection after it.
class CollectionOrdering {
public:
  // The tokens are read until the first collection is cut anew, which cuts other texts.
  CollectionOrdering(const KVRTPSDRFTextGrammar& iGrammar, const KVRTPSDRFTokens& iTokens,
                     const Labelling& iLabelling)
      : _grammar(iGrammar), _tokens(iTokens), _labelling(iLabelling) {
    const int count = static_cast<int>(iTokens.size());
    _next.resize(iTokens.size());
    _previous.resize(iTokens.size());
    for (int t = 0; t < count; ++t) {
      _next[static_cast<std::size_t>(t)] = t + 1 < count ? t + 1 : -1;
      _previous[static_cast<std::size_t>(t)] = t - 1;
    }
    // One number per collection: its rank among the collections of its level, after those
    // of the levels above it.
    _first.assign(static_cast<std::size_t>(iLabelling.deepest) + 2, 0);
    for (int level = 1; level <= iLabelling.deepest; ++level)
      _first[static_cast<std::size_t>(level) + 1] =
          _first[static_cast<std::size_t>(level)] +
          iLabelling.counts[static_cast<std::size_t>(level)];
    const std::size_t collections = static_cast<std::size_t>(_first.back());
    _open.assign(collections, -1);
    _close.assign(collections, -1);
    _hyphenStart.assign(collections + 1, 0);
    for (int t = 0; t < count; ++t) {
      const LevelPair& pair = iLabelling.pairs[static_cast<std::size_t>(t)];
      if (pair.level < 1 || pair.number < 1)
        continue;
      const std::size_t id = IdOf(pair);
      const int kind = iTokens[static_cast<std::size_t>(t)].kind;
      if (kind == KVRTPSDRFLeftParenthesis && _open[id] < 0)
        _open[id] = t;
      else if (kind == KVRTPSDRFRightParenthesis && _close[id] < 0)
        _close[id] = t;
      else if (kind == KVRTPSDRFHyphen)
        ++_hyphenStart[id + 1];
    }
    for (std::size_t id = 0; id < collections; ++id)
      _hyphenStart[id + 1] += _hyphenStart[id];
    _hyphens.resize(static_cast<std::size_t>(_hyphenStart.back()));
    std::vector<int> fill(_hyphenStart.begin(), _hyphenStart.end() - 1);
    for (int t = 0; t < count; ++t) {
      const LevelPair& pair = iLabelling.pairs[static_cast<std::size_t>(t)];
      if (pair.level >= 1 && pair.number >= 1 &&
          iTokens[static_cast<std::size_t>(t)].kind == KVRTPSDRFHyphen)
        _hyphens[static_cast<std::size_t>(fill[IdOf(pair)]++)] = t;
    }
    for (int level = iLabelling.deepest; level >= 1; --level)
      for (int number = 1; number <= iLabelling.counts[static_cast<std::size_t>(level)]; ++number)
        _order.push_back({level, number});
  }

  // The text with every collection ordered; iRelink false cuts every joined text anew.
  std::u16string Run(bool iRelink) {
    std::size_t at = 0;
    while (iRelink && at < _order.size() && Relink(_order[at]))
      ++at;
    if (at == _order.size()) {
      std::u16string text;
      for (int t = _tokens.empty() ? -1 : 0; t >= 0; t = _next[static_cast<std::size_t>(t)])
        text += _tokens[static_cast<std::size_t>(t)].text;
      return text;
    }
    // The tokens in list order stand where the cutting puts them.
    KVRTPSDRFTokens& cut = _cut;
    cut.reserve(_tokens.size());
    for (int t = _tokens.empty() ? -1 : 0; t >= 0; t = _next[static_cast<std::size_t>(t)])
      cut.push_back(_tokens[static_cast<std::size_t>(t)]);
    for (; at < _order.size(); ++at)
      Cut(_order[at]);
    return KVRTPSDRFJoinTokens(_cut);
  }

private:
  struct Member {
    int first = -1; // -1 for an empty member
    int last = -1;
  };

  std::size_t IdOf(const LevelPair& iPair) const {
    return static_cast<std::size_t>(_first[static_cast<std::size_t>(iPair.level)] + iPair.number -
                                    1);
  }
  const std::u16string& Text(int iToken) const {
    return _tokens[static_cast<std::size_t>(iToken)].text;
  }

  // The collection's open, hyphens and close; empty for a "(" without its ")".
  std::vector<int> Separators(const LevelPair& iPair) const {
    const std::size_t id = IdOf(iPair);
    if (_open[id] < 0 || _close[id] <= _open[id])
      return {};
    std::vector<int> separators = {_open[id]};
    separators.insert(separators.end(), _hyphens.begin() + _hyphenStart[id],
                      _hyphens.begin() + _hyphenStart[id + 1]);
    separators.push_back(_close[id]);
    return separators;
  }

  // The collection's members in a new order in the list; false, with the list as it was,
  // when their tokens would not be cut as they stand there.
  bool Relink(const LevelPair& iPair) {
    const std::vector<int> separators = Separators(iPair);
    if (separators.size() < 3)
      return true; // one member: the joined text is the inside itself
    const std::size_t count = separators.size() - 1;
    std::vector<Member> members(count);
    for (std::size_t m = 0; m < count; ++m) {
      const int first = _next[static_cast<std::size_t>(separators[m])];
      if (first != separators[m + 1])
        members[m] = {first, _previous[static_cast<std::size_t>(separators[m + 1])]};
    }
    std::vector<std::size_t> order(count);
    for (std::size_t m = 0; m < count; ++m)
      order[m] = m;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return Compare(members[a], members[b]) < 0;
    });
    bool moved = false;
    for (std::size_t m = 0; m < count; ++m)
      moved |= order[m] != m;
    if (!moved)
      return true;
    Link(separators, members, order);
    bool cutAsStored = true;
    for (const int separator : separators)
      cutAsStored = cutAsStored && CutAsStored(separator);
    if (cutAsStored)
      return true;
    for (std::size_t m = 0; m < count; ++m)
      order[m] = m;
    Link(separators, members, order);
    return false;
  }

  void Link(const std::vector<int>& iSeparators, const std::vector<Member>& iMembers,
            const std::vector<std::size_t>& iOrder) {
    auto link = [&](int a, int b) {
      _next[static_cast<std::size_t>(a)] = b;
      _previous[static_cast<std::size_t>(b)] = a;
    };
    int at = iSeparators.front();
    for (std::size_t m = 0; m < iOrder.size(); ++m) {
      const Member& member = iMembers[iOrder[m]];
      if (member.first >= 0) {
        link(at, member.first);
        at = member.last;
      }
      link(at, iSeparators[m + 1]);
      at = iSeparators[m + 1];
    }
  }

  // The texts of two members compared as CompareTexts compares them.
  int Compare(const Member& iA, const Member& iB) const {
    int a = iA.first, b = iB.first;
    std::size_t inA = 0, inB = 0;
    for (;;) {
      if (a < 0 || b < 0)
        return a < 0 && b < 0 ? 0 : a < 0 ? -1 : 1;
      const char16_t ca = Text(a)[inA], cb = Text(b)[inB];
      if (ca != cb)
        return ca < cb ? -1 : 1;
      if (++inA == Text(a).size()) {
        inA = 0;
        a = a == iA.last ? -1 : _next[static_cast<std::size_t>(a)];
      }
      if (++inB == Text(b).size()) {
        inB = 0;
        b = b == iB.last ? -1 : _next[static_cast<std::size_t>(b)];
      }
    }
  }

  // Whether the tokenizer, reading the list as it stands, cuts the tokens that read as far as
  // the separator as they are: every position less than the longest entry before it.
  bool CutAsStored(int iSeparator) const {
    const std::size_t longest = _grammar.LongestEntry();
    std::size_t distance = 0; // from the first token's start to the separator's
    int first = iSeparator;
    for (int t = _previous[static_cast<std::size_t>(iSeparator)]; t >= 0 && distance + 1 < longest;
         t = _previous[static_cast<std::size_t>(t)]) {
      distance += Text(t).size();
      first = t;
    }
    std::u16string window;
    for (int t = first; t >= 0 && window.size() < distance + longest;
         t = _next[static_cast<std::size_t>(t)])
      window += Text(t);
    std::size_t offset = 0;
    for (int t = first;; t = _next[static_cast<std::size_t>(t)]) {
      const KVRTPSDRFToken& token = _tokens[static_cast<std::size_t>(t)];
      const int previous = _previous[static_cast<std::size_t>(t)];
      const int previousKind =
          previous >= 0 ? _tokens[static_cast<std::size_t>(previous)].kind : -1;
      if (token.kind == KVRTPSDRFUnrecognised) {
        // Nothing starts at any of its characters, and it does not follow unrecognised text.
        if (distance - offset < longest && previousKind == KVRTPSDRFUnrecognised)
          return false;
        for (std::size_t c = 0; c < token.text.size(); ++c)
          if (distance - (offset + c) < longest &&
              _grammar.StepAt(window, offset + c, false).kind != KVRTPSDRFUnrecognised)
            return false;
      } else if (distance - offset < longest) {
        const KVRTPSDRFTextGrammar::Step step =
            _grammar.StepAt(window, offset, previousKind == KVRTPSDRFModifier);
        if (step.kind != token.kind || step.identification != token.identification ||
            step.length != token.text.size())
          return false;
      }
      if (t == iSeparator)
        return true;
      offset += token.text.size();
    }
  }

  // The collection's joined text cut into tokens, which take the place of its inside when
  // they are as many.
  void Cut(const LevelPair& iPair) {
    const std::size_t id = IdOf(iPair);
    const int open = _open[id], close = _close[id];
    if (open < 0 || close <= open)
      return;
    std::vector<std::u16string> members =
        MembersBetween(_cut, _labelling, iPair, static_cast<std::size_t>(open) + 1,
                       static_cast<std::size_t>(close));
    KVRTPSDRFTokens ordered;
    if (_grammar.Tokenize(SortAndJoin(members), ordered) != S_OK ||
        ordered.size() != static_cast<std::size_t>(close - open - 1))
      return;
    std::copy(ordered.begin(), ordered.end(), _cut.begin() + open + 1);
  }

  const KVRTPSDRFTextGrammar& _grammar;
  const KVRTPSDRFTokens& _tokens; // as the text was given, in the order of the list
  KVRTPSDRFTokens _cut;           // in text order, once collections are cut anew
  const Labelling& _labelling;
  std::vector<int> _next, _previous; // the tokens in text order
  std::vector<int> _first;           // the number of the first collection of each level
  std::vector<int> _open, _close;    // by collection
  std::vector<int> _hyphenStart, _hyphens;
  std::vector<LevelPair> _order; // deepest level first, then by number
};

// The deepest level of the parentheses, or -1 when the depth falls below 0.
int Deepest(const KVRTPSDRFTokens& iTokens) {
  int depth = 0, deepest = 0;
  for (const KVRTPSDRFToken& token : iTokens) {
    if (token.kind == KVRTPSDRFLeftParenthesis)
      deepest = std::max(deepest, ++depth);
    else if (token.kind == KVRTPSDRFRightParenthesis && --depth < 0)
      return -1;
  }
  return deepest;
}

// The length of the longest identifier or modifier, at least 1.
std::size_t LongestOf(const std::vector<KVRTPSDRFIdentifierView>& iIdentifiers,
                      const std::vector<KVRTPSDRFIdentifierView>& iModifiers) {
  std::size_t longest = 1;
  for (const auto* views : {&iIdentifiers, &iModifiers})
    for (const KVRTPSDRFIdentifierView& view : *views)
      longest = std::max(longest, view.text.size());
  return longest;
}

// Whether every test of CheckParenthesesOf passes the tokens, in one pass that builds no
// list: most texts pass, and only a refused text needs the lists its message is made of.
bool PassesParentheses(const KVRTPSDRFTokens& iTokens) {
  const auto identifierOrOpening = [](int iKind) {
    return iKind == KVRTPSDRFIdentifier || iKind == KVRTPSDRFLeftParenthesis;
  };
  int previousM = -1;               // the kind of the last token that is no modifier
  int previousS = -1, beforeS = -1; // the kinds of the last two tokens that are neither
                                    // modifiers nor parentheses
  int depth = 0;
  for (std::size_t i = 0; i < iTokens.size(); ++i) {
    const int kind = iTokens[i].kind;
    if (kind == KVRTPSDRFModifier)
      continue;
    // A "(" or a "-" is followed by an identifier or a "(".
    if ((kind == KVRTPSDRFLeftParenthesis || kind == KVRTPSDRFHyphen) &&
        (i + 1 == iTokens.size() || !identifierOrOpening(iTokens[i + 1].kind)))
      return false;
    // A "-" or a ")" follows, modifiers set aside, an identifier or a ")".
    if ((kind == KVRTPSDRFHyphen || kind == KVRTPSDRFRightParenthesis) &&
        previousM != KVRTPSDRFIdentifier && previousM != KVRTPSDRFRightParenthesis)
      return false;
    previousM = kind;
    if (kind == KVRTPSDRFLeftParenthesis) {
      ++depth;
      continue;
    }
    if (kind == KVRTPSDRFRightParenthesis) {
      if (--depth < 0)
        return false;
      continue;
    }
    // Datum features are separated by hyphens, and a hyphen after one is followed by one.
    if (previousS == KVRTPSDRFIdentifier && kind == KVRTPSDRFIdentifier)
      return false;
    if (beforeS == KVRTPSDRFIdentifier && previousS == KVRTPSDRFHyphen &&
        kind != KVRTPSDRFIdentifier)
      return false;
    beforeS = previousS;
    previousS = kind;
  }
  return depth == 0;
}

// CheckParentheses on the iTokens of a non-empty text.
HRESULT CheckParenthesesOf(const KVRTPSDRFTokens& iTokens, KVRUnicodeString& oMessage) {
  if (PassesParentheses(iTokens))
    return S_OK;
  const std::vector<std::size_t> viewM = ViewWithout(iTokens, {KVRTPSDRFModifier});
  if (viewM.empty())
    return S_OK;
  HRESULT hr = CheckFollowers(iTokens, KVRTPSDRFLeftParenthesis,
                              "KVRTPSRefFrame.ErrorLPFollowedByDForLP", oMessage);
  if (SUCCEEDED(hr))
    hr = CheckPredecessors(iTokens, viewM, KVRTPSDRFHyphen,
                           "KVRTPSRefFrame.ErrorHYPrecededByDForRP", oMessage);
  if (SUCCEEDED(hr))
    hr = CheckFollowers(iTokens, KVRTPSDRFHyphen, "KVRTPSRefFrame.ErrorHYFollowedByDForLP",
                        oMessage);
  if (SUCCEEDED(hr))
    hr = CheckPredecessors(iTokens, viewM, KVRTPSDRFRightParenthesis,
                           "KVRTPSRefFrame.ErrorRPPrecededByDForRP", oMessage);
  if (FAILED(hr))
    return hr;
  const std::vector<std::size_t> viewS = ViewWithout(
      iTokens, {KVRTPSDRFModifier, KVRTPSDRFLeftParenthesis, KVRTPSDRFRightParenthesis});
  if (viewS.empty())
    return S_OK;
  hr = CheckDatumFeatureSeparation(iTokens, viewS, oMessage);
  if (FAILED(hr))
    return hr;
  oMessage = KVRUnicodeString();
  int depth = 0;
  for (const KVRTPSDRFToken& token : iTokens) {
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
    : _datums(std::move(iDatums)),
      // One walk over the datums gives the identifiers and the datums of the projected values.
      _identifiers(BuildTokenizerIdentifiers(_datums, _parenthesised, &_projectedValues)),
      _identifierIndex(IndexOf(_identifiers)), _modifiers(ModifiersOf(_datums, _projectedValues)),
      _longest(LongestOf(_identifiers, _modifiers->views)), _separators(&SeparatorVocabulary()),
      _trace(KVRTPSDRFTraceOn()) {
  const auto startsNone = [](const FirstCharIndex& iIndex, char16_t iCharacter) {
    return iCharacter < 256 && iIndex.narrow[iCharacter] == iIndex.keys.size();
  };
  for (std::size_t s = 0; s < _loneSeparators.size() && s < _separators->size(); ++s) {
    const std::u16string& separator = (*_separators)[s];
    if (separator.size() == 1 && startsNone(_identifierIndex, separator[0]) &&
        startsNone(_modifiers->index, separator[0]))
      _loneSeparators[s] = separator[0];
  }
}

// Without projected values the modifier vocabulary is the fixed symbols: one table serves every
// such grammar.
std::shared_ptr<const KVRTPSDRFTextGrammar::ModifierTable>
KVRTPSDRFTextGrammar::ModifiersOf(const KVRTPSDRFDatums& iDatums,
                                  const std::vector<int>& iProjectedValues) {
  auto build = [&] {
    auto table = std::make_shared<ModifierTable>();
    table->vocabulary = BuildModifierVocabulary(iDatums, iProjectedValues);
    for (std::size_t e = 0; e < table->vocabulary.texts.size(); ++e)
      table->views.push_back({table->vocabulary.texts[e], table->vocabulary.kinds[e]});
    table->index = IndexOf(table->views);
    return std::shared_ptr<const ModifierTable>(std::move(table));
  };
  if (!iProjectedValues.empty())
    return build();
  static const std::shared_ptr<const ModifierTable> fixed = build();
  return fixed;
}

KVRTPSDRFTextGrammar::FirstCharIndex KVRTPSDRFTextGrammar::IndexOf(const Views& iVocabulary) {
  // One key per entry: its first character above its position, so that ordering the keys
  // orders by first character and, within one, keeps the vocabulary order.
  FirstCharIndex index;
  std::vector<std::uint64_t>& keys = index.keys;
  std::size_t count = 0;
  char16_t lowest = 0xFFFF, highest = 0;
  for (const KVRTPSDRFIdentifierView& view : iVocabulary) {
    if (view.text.empty())
      continue;
    ++count;
    lowest = std::min(lowest, view.first);
    highest = std::max(highest, view.first);
  }
  // Texts are mostly narrow characters: their keys are found without a search. A character
  // that starts no entry points past the last key; the others at their first key.
  index.narrow.fill(static_cast<std::uint32_t>(count));
  if (count > 0 && highest < 256) {
    // Every entry starts with a narrow character: a counting sort over the characters used,
    // whose starts are the index itself, places each key once, in vocabulary order.
    std::uint32_t starts[257];
    const std::size_t range = static_cast<std::size_t>(highest - lowest) + 1;
    std::fill_n(starts, range + 1, 0);
    for (const KVRTPSDRFIdentifierView& view : iVocabulary)
      if (!view.text.empty())
        ++starts[view.first - lowest + 1];
    for (std::size_t b = 0; b < range; ++b) {
      if (starts[b + 1] != 0)
        index.narrow[lowest + b] = starts[b];
      starts[b + 1] += starts[b];
    }
    keys.resize(count);
    for (std::size_t e = 0; e < iVocabulary.size(); ++e)
      if (const KVRTPSDRFIdentifierView& view = iVocabulary[e]; !view.text.empty())
        keys[starts[view.first - lowest]++] = std::uint64_t(view.first) << 32 | e;
    return index;
  }
  keys.reserve(count);
  for (std::size_t e = 0; e < iVocabulary.size(); ++e)
    if (!iVocabulary[e].text.empty())
      keys.push_back(std::uint64_t(iVocabulary[e].first) << 32 | e);
  if (keys.size() <= 64) {
    std::sort(keys.begin(), keys.end());
  } else {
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
  }
  for (std::size_t k = keys.size(); k-- > 0;)
    if (const std::uint64_t c = keys[k] >> 32; c < 256)
      index.narrow[c] = static_cast<std::uint32_t>(k);
  return index;
}

// The first entry, in vocabulary order, that the text starts with at iAt; -1 when none.
int KVRTPSDRFTextGrammar::MatchAt(const Views& iVocabulary, const FirstCharIndex& iIndex,
                                  const std::u16string& iText, std::size_t iAt) {
  const std::uint64_t c = iText[iAt];
  const auto first = c < 256 ? iIndex.keys.begin() + iIndex.narrow[c]
                             : std::lower_bound(iIndex.keys.begin(), iIndex.keys.end(), c << 32);
  const std::size_t left = iText.size() - iAt;
  for (auto k = first; k != iIndex.keys.end() && (*k >> 32) == c; ++k) {
    const auto e = static_cast<std::size_t>(*k & 0xFFFFFFFFu);
    const std::u16string_view entry = iVocabulary[e].text;
    // The key holds the first character: an entry of one character matches already.
    if (entry.size() == 1)
      return static_cast<int>(e);
    if (entry.size() <= left &&
        std::char_traits<char16_t>::compare(iText.data() + iAt, entry.data(), entry.size()) == 0)
      return static_cast<int>(e);
  }
  return -1;
}

KVRTPSDRFTextGrammar::Step KVRTPSDRFTextGrammar::StepAt(const std::u16string& iText,
                                                        std::size_t iAt,
                                                        bool iAfterModifier) const {
  Step step;
  auto entry = [&](const Views& iVocabulary, const FirstCharIndex& iIndex, int iKind) {
    const int e = MatchAt(iVocabulary, iIndex, iText, iAt);
    if (e < 0)
      return false;
    const KVRTPSDRFIdentifierView& view = iVocabulary[static_cast<std::size_t>(e)];
    step = {iKind, view.kind, view.text.size(), view.text};
    return true;
  };
  auto identifier = [&] { return entry(_identifiers, _identifierIndex, KVRTPSDRFIdentifier); };
  auto modifier = [&] { return entry(_modifiers->views, _modifiers->index, KVRTPSDRFModifier); };
  auto separator = [&] {
    const std::vector<std::u16string>& separators = *_separators;
    for (std::size_t s = 0; s < separators.size(); ++s) {
      if (iText[iAt] != separators[s][0])
        continue;
      step = {KVRTPSDRFLeftParenthesis + static_cast<int>(s), 0, 1, separators[s]};
      return true;
    }
    return false;
  };
  if (iAfterModifier ? modifier() || separator() || identifier()
                     : identifier() || modifier() || separator())
    return step;
  return Step{};
}

void KVRTPSDRFTextGrammar::Cut(const std::u16string& iText, KVRTPSDRFTokens& oTokens) const {
  // The tokens already in the list are written over, their texts kept for their room: the
  // grammar cuts the texts of a call into the same few lists.
  std::size_t count = 0;
  auto next = [&]() -> KVRTPSDRFToken& {
    if (count == oTokens.size())
      oTokens.emplace_back();
    return oTokens[count++];
  };
  // A token holds one character at least.
  oTokens.reserve(iText.size());
  bool afterModifier = false, afterUnrecognised = false;
  for (std::size_t at = 0; at < iText.size();) {
    // A separator that starts no identifier and no modifier is itself wherever it stands.
    if (const std::size_t s = LoneSeparator(iText[at]); s < _loneSeparators.size()) {
      KVRTPSDRFToken& token = next();
      token.kind = KVRTPSDRFLeftParenthesis + static_cast<int>(s);
      token.identification = 0;
      token.text = (*_separators)[s];
      ++at;
      afterModifier = afterUnrecognised = false;
      continue;
    }
    const Step step = StepAt(iText, at, afterModifier);
    if (step.kind != KVRTPSDRFUnrecognised) {
      KVRTPSDRFToken& token = next();
      token.kind = step.kind;
      token.identification = step.identification;
      token.text.assign(step.text.data(), step.text.size());
      at += step.length;
      afterModifier = step.kind == KVRTPSDRFModifier;
      afterUnrecognised = false;
      continue;
    }
    // Nothing starts here: the character is unrecognised text, merged with the unrecognised
    // characters right before it.
    if (afterUnrecognised) {
      oTokens[count - 1].text += iText[at];
    } else {
      KVRTPSDRFToken& token = next();
      token.kind = KVRTPSDRFUnrecognised;
      token.identification = 0;
      token.text.assign(1, iText[at]);
    }
    ++at;
    afterModifier = false;
    afterUnrecognised = true;
  }
  oTokens.resize(count);
}

template <class Run>
HRESULT KVRTPSDRFTextGrammar::Remembered(StepKind iStep, const std::u16string& iText,
                                         std::u16string& oText, Run iRun) const {
  // Traced, every step runs and shows its work as it goes.
  if (_trace || !_rememberSteps) {
    bool eitherFlag = false;
    return iRun(oText, eitherFlag);
  }
  const auto ordersFeatures = [](StepKind iKind) {
    return iKind == StepKind::OrderFeatures || iKind == StepKind::OrderFeaturesKeepingOpening;
  };
  for (const StepResult& result : _steps)
    if ((result.step == iStep ||
         (result.eitherFlag && ordersFeatures(result.step) && ordersFeatures(iStep))) &&
        result.text == iText) {
      oText = result.output;
      return result.answer;
    }
  StepResult result{iStep, iText, {}, S_OK, false};
  result.answer = iRun(result.output, result.eitherFlag);
  oText = result.output;
  if (_steps.size() == kStepsKept)
    _steps.erase(_steps.begin());
  _steps.push_back(std::move(result));
  return _steps.back().answer;
}

const KVRTPSDRFTokens* KVRTPSDRFTextGrammar::Tokens(const std::u16string& iText,
                                                    HRESULT& oResult) const {
  CachedTokens* entry = Entry(iText, oResult);
  return entry ? &entry->tokens : nullptr;
}

KVRTPSDRFTextGrammar::CachedTokens* KVRTPSDRFTextGrammar::Entry(const std::u16string& iText,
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
    cached->identifiersPass = cached->parenthesesPass = false;
  }
  if (_trace)
    for (const KVRTPSDRFToken& token : cached->tokens)
      std::fprintf(stderr, "Identification = %d   And   Identifier = %s\n", token.kind,
                   KVRTPSDRFNarrow(token.text).c_str());
  oResult = cached->tokens.empty() ? E_FAIL : S_OK;
  return &*cached;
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
  CachedTokens* entry = Entry(iText, tokenized);
  // A text that passed once passes again: the vocabularies do not change.
  if (entry && entry->identifiersPass)
    return S_OK;
  if (tokenized == S_OK) {
    for (const KVRTPSDRFToken& token : entry->tokens) {
      if (token.text.empty())
        continue;
      if (token.kind == KVRTPSDRFUnrecognised)
        unrecognised.push_back(token.text);
      else if (token.kind == KVRTPSDRFIdentifier)
        identifier = true;
    }
  }
  if (unrecognised.empty() && identifier) {
    entry->identifiersPass = true;
    return S_OK;
  }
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
  const std::unordered_set<std::u16string> unrecognised(iUnrecognised.begin(), iUnrecognised.end());
  for (const KVRTPSDRFDatum& datum : _datums) {
    const std::u16string& label = datum.label;
    if (!datum.hasLabel || label.empty())
      continue;
    if (unrecognised.count(label) != 0) {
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
  CachedTokens* entry = Entry(iText, tokenized);
  if (FAILED(tokenized))
    return tokenized;
  // An empty text has no tokens, and nothing to refuse.
  if (!entry)
    return S_OK;
  if (entry->parenthesesPass)
    return S_OK;
  const HRESULT hr = CheckParenthesesOf(entry->tokens, oMessage);
  entry->parenthesesPass = hr == S_OK;
  return hr;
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
  return Remembered(StepKind::RemoveParentheses, iText, oText,
                    [&](std::u16string& oOut, bool&) { return RunRemoveParentheses(iText, oOut); });
}

HRESULT KVRTPSDRFTextGrammar::RunRemoveParentheses(const std::u16string& iText,
                                                   std::u16string& oText) const {
  // The tokens the grammar keeps: no other text is cut while they are read.
  HRESULT tokenized = S_OK;
  const KVRTPSDRFTokens* tokens = Tokens(iText, tokenized);
  if (tokenized != S_OK) {
    oText = iText;
    return S_OK;
  }
  Labelling labelling;
  if (_trace ? !LabelTokens(*tokens, false, _trace, labelling) : Deepest(*tokens) < 0) {
    oText = iText;
    return E_FAIL;
  }
  const auto isParenthesis = [](const KVRTPSDRFToken& iToken) {
    return iToken.kind == KVRTPSDRFLeftParenthesis || iToken.kind == KVRTPSDRFRightParenthesis;
  };
  if (_trace || std::any_of(tokens->begin(), tokens->end(), isParenthesis)) {
    ParenthesisRemoval removal(*tokens);
    RunPasses(removal, false, _trace);
    oText = removal.Text();
  } else {
    // Without a parenthesis a pass removes nothing: the tokens join into the text itself. Most
    // texts of an analysis (single datums, plain collections, other frames) have none.
    oText = iText;
    return S_OK;
  }
  if (oText == iText)
    return S_OK;
  TraceReplacement(_trace, "Useless parentheses have been removed. %s has been replaced by %s. \n",
                   iText, oText);
  return S_FALSE;
}

HRESULT KVRTPSDRFTextGrammar::DistributeModifiers(const std::u16string& iText,
                                                  std::u16string& oText) const {
  return Remembered(StepKind::DistributeModifiers, iText, oText,
                    [&](std::u16string& oOut, bool&) { return RunDistributeModifiers(iText, oOut); });
}

HRESULT KVRTPSDRFTextGrammar::RunDistributeModifiers(const std::u16string& iText,
                                                     std::u16string& oText) const {
  HRESULT tokenized = S_OK;
  const KVRTPSDRFTokens* tokens = Tokens(iText, tokenized);
  Labelling labelling;
  const int deepest = tokenized != S_OK ? 0
                      : _trace
                          ? (LabelTokens(*tokens, true, _trace, labelling) ? labelling.deepest : -1)
                          : Deepest(*tokens);
  // Without a collection the text stays as it is.
  if (deepest <= 0) {
    oText = iText;
    return deepest < 0 ? E_FAIL : S_OK;
  }
  ModifierDistribution distribution(*tokens);
  RunPasses(distribution, true, _trace);
  oText = distribution.Text();
  return ChangeAnswer(_trace,
                      "Distribution of the modifiers is done. %s has been replaced by %s. \n",
                      iText, oText);
}

HRESULT KVRTPSDRFTextGrammar::OrderModifiers(const std::u16string& iText,
                                             std::u16string& oText) const {
  return Remembered(StepKind::OrderModifiers, iText, oText,
                    [&](std::u16string& oOut, bool&) { return RunOrderModifiers(iText, oOut); });
}

HRESULT KVRTPSDRFTextGrammar::RunOrderModifiers(const std::u16string& iText,
                                                std::u16string& oText) const {
  oText = iText;
  HRESULT tokenized = S_OK;
  const KVRTPSDRFTokens* cut = Tokens(iText, tokenized);
  if (tokenized != S_OK)
    return S_OK;
  const KVRTPSDRFTokens& tokens = *cut;
  // The tokens join into the text itself: when every run of modifiers is in order already,
  // the text stays as it is.
  bool ordered = true;
  for (std::size_t t = 1; t < tokens.size() && ordered; ++t)
    ordered = tokens[t].kind != KVRTPSDRFModifier || tokens[t - 1].kind != KVRTPSDRFModifier ||
              tokens[t - 1].identification <= tokens[t].identification;
  if (ordered)
    return S_OK;
  std::u16string text;
  text.reserve(iText.size());
  constexpr std::size_t kShortRun = 16;
  std::vector<std::size_t> run;
  for (std::size_t start = 0; start < tokens.size();) {
    std::size_t end = start;
    while (end < tokens.size() && tokens[end].kind == KVRTPSDRFModifier)
      ++end;
    if (end == start) {
      text += tokens[start++].text;
      continue;
    }
    if (end - start == 1) {
      text += tokens[start++].text;
      continue;
    }
    run.clear();
    for (std::size_t t = start; t < end; ++t)
      run.push_back(t);
    const auto byKind = [&](std::size_t a, std::size_t b) {
      return tokens[a].identification < tokens[b].identification;
    };
    if (run.size() <= kShortRun) {
      // A short run is sorted in place, stably, without the merge sort's buffer.
      for (std::size_t i = 1; i < run.size(); ++i)
        for (std::size_t j = i; j > 0 && byKind(run[j], run[j - 1]); --j)
          std::swap(run[j], run[j - 1]);
    } else {
      std::stable_sort(run.begin(), run.end(), byKind);
    }
    for (const std::size_t t : run)
      text += tokens[t].text;
    start = end;
  }
  oText = std::move(text);
  return ChangeAnswer(_trace, "Ordering of the modifiers is done. %s has been replaced by %s. \n",
                      iText, oText);
}

HRESULT KVRTPSDRFTextGrammar::OrderDatumFeatures(const std::u16string& iText,
                                                 std::u16string& oText) const {
  return OrderFeatures(iText, oText, false);
}

HRESULT KVRTPSDRFTextGrammar::OrderBoxDatumFeatures(const std::u16string& iText,
                                                    std::u16string& oText) const {
  return OrderBox(iText, oText, false);
}

HRESULT KVRTPSDRFTextGrammar::OrderFeatures(const std::u16string& iText, std::u16string& oText,
                                            bool iKeepOpeningMember) const {
  return Remembered(
      iKeepOpeningMember ? StepKind::OrderFeaturesKeepingOpening : StepKind::OrderFeatures, iText,
      oText,
      [&](std::u16string& oOut, bool& oEitherFlag) {
        return RunOrderFeatures(iText, oOut, iKeepOpeningMember, &oEitherFlag);
      });
}

HRESULT KVRTPSDRFTextGrammar::RunOrderFeatures(const std::u16string& iText, std::u16string& oText,
                                               bool iKeepOpeningMember, bool* oEitherFlag) const {
  // The flag is read only where the members of the whole text are ordered and the ordered text
  // opens with a modifier.
  if (oEitherFlag)
    *oEitherFlag = true;
  HRESULT tokenized = S_OK;
  const KVRTPSDRFTokens* tokens = Tokens(iText, tokenized);
  if (tokenized != S_OK) {
    oText = iText;
    return S_OK;
  }
  // Traced, the labelling shows as it is made; else it is made only for a text with
  // collections.
  Labelling labelling;
  const int deepest = _trace
                          ? (LabelTokens(*tokens, true, _trace, labelling) ? labelling.deepest : -1)
                          : Deepest(*tokens);
  if (deepest < 0) {
    oText = iText;
    return E_FAIL;
  }
  bool hyphenOutside = false;
  if (deepest == 0) {
    // Without a collection every hyphen is outside, and there is nothing to order inside: the
    // tokens join into the text itself.
    for (const KVRTPSDRFToken& token : *tokens)
      hyphenOutside |= token.kind == KVRTPSDRFHyphen;
    oText = iText;
  } else {
    if (!_trace)
      LabelTokens(*tokens, true, false, labelling);
    for (std::size_t i = 0; i < tokens->size(); ++i)
      hyphenOutside |= (*tokens)[i].kind == KVRTPSDRFHyphen && labelling.pairs[i] == LevelPair{};
    // Traced, every joined text is cut anew, as the trace shows it.
    oText = CollectionOrdering(*this, *tokens, labelling).Run(!_trace);
  }
  if (hyphenOutside) {
    if (oEitherFlag && !_trace) {
      HRESULT cut = S_OK;
      const KVRTPSDRFTokens* ordered = Tokens(oText, cut);
      *oEitherFlag = cut != S_OK || ordered->front().kind != KVRTPSDRFModifier;
    }
    std::u16string box;
    OrderBox(oText, box, iKeepOpeningMember);
    oText = std::move(box);
  }
  return ChangeAnswer(_trace, "Ordering Of DatumFeatures is done. %s has been replaced by %s. \n",
                      iText, oText);
}

HRESULT KVRTPSDRFTextGrammar::OrderBox(const std::u16string& iText, std::u16string& oText,
                                       bool iKeepOpeningMember) const {
  oText = iText;
  HRESULT tokenized = S_OK;
  const KVRTPSDRFTokens* tokens = Tokens(iText, tokenized);
  if (tokenized != S_OK)
    return S_OK;
  Labelling labelling;
  if (!LabelTokens(*tokens, true, _trace, labelling))
    return E_FAIL;
  std::vector<std::u16string> members =
      MembersBetween(*tokens, labelling, LevelPair{}, 0, tokens->size());
  const bool keepFirst = iKeepOpeningMember && tokens->front().kind == KVRTPSDRFModifier;
  // The members joined by hyphens are the text itself: members in order already leave it as
  // it is.
  const auto before = [](const std::u16string& a, const std::u16string& b) {
    return CompareTexts(&a, &b) < 0;
  };
  if (members.size() >= 2 &&
      !std::is_sorted(members.begin() + (keepFirst ? 1 : 0), members.end(), before))
    oText = SortAndJoin(members, keepFirst ? 1 : 0);
  return ChangeAnswer(_trace,
                      "Ordering Of Box DatumFeatures is done. %s has been replaced by %s. \n",
                      iText, oText);
}

HRESULT KVRTPSDRFTextGrammar::NormalizeText(const std::u16string& iText,
                                            std::u16string& oText) const {
  const HRESULT normalised = NormalizeOnce(iText, oText);
  if (normalised != S_FALSE)
    return normalised;
  // After a modifier the tokenizer reads "(" as a parenthesis before it tries a datum "(X)": in
  // a text that opens with modifiers, parentheses that the steps left around such a datum, or
  // that the distribution put there, read as a collection that normalising removes. Such a
  // text is normalised until it stays as it is.
  for (int round = 0; round < 8; ++round) {
    if (oText.empty() || StepAt(oText, 0, false).kind != KVRTPSDRFModifier)
      break;
    std::u16string again;
    if (NormalizeOnce(oText, again) != S_FALSE)
      break;
    oText = std::move(again);
  }
  return oText == iText ? S_OK : S_FALSE;
}

HRESULT KVRTPSDRFTextGrammar::NormalizeOnce(const std::u16string& iText,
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
  // Ordering moves whole members; a member that opens the text with a modifier ("[CF]A-A")
  // would be moved behind a hyphen, where the diagnostics refuse it, so it stays first and the
  // others are ordered. Should the ordered text still be refused, it keeps its order: a text
  // that passes the diagnostics always normalises to one that passes them too.
  if (FAILED(OrderFeatures(t4, t5, true)))
    return S_OK;
  if (t5 != t4 && (FAILED(CheckIdentifiers(t5, message)) || FAILED(CheckParentheses(t5, message))))
    t5 = t4;
  const HRESULT changed = t5 == iText ? S_OK : S_FALSE;
  oText = std::move(t5);
  return changed;
}
