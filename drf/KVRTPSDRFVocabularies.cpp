#include "drf/KVRTPSDRFVocabularies.h"

#include <algorithm>
#include <utility>

namespace {

const std::u16string kCF = u"[CF]";

// Mode 0 order: decreasing length, empty entries dropped. Entries are placed one by one: before
// the first shorter entry, or right after the first entry of their own length. Within one length
// the first entry of the walk therefore stays first and the later ones follow it in reverse.
// A counting sort by length gives that order in linear time: iResize receives the number of
// entries kept, then iPlace each entry of the walk with its position.
template <class LengthOf, class Resize, class Place>
void LongestFirst(std::size_t iCount, LengthOf iLengthOf, Resize iResize, Place iPlace) {
  std::size_t longest = 0;
  for (std::size_t i = 0; i < iCount; ++i)
    longest = std::max(longest, iLengthOf(i));
  // The range of each length in the ordered vocabulary, longest first: the first entry of the
  // walk takes its first slot, the later ones fill it from its end backwards.
  struct Range {
    std::size_t first = 0;
    std::size_t next = 0; // one past the slot the next later entry takes
    bool seen = false;
  };
  std::vector<Range> ranges(longest + 1);
  for (std::size_t i = 0; i < iCount; ++i)
    if (const std::size_t length = iLengthOf(i))
      ++ranges[longest - length].next;
  std::size_t ordered = 0;
  for (Range& range : ranges) {
    range.first = ordered;
    ordered += range.next;
    range.next = ordered;
  }
  iResize(ordered);
  for (std::size_t i = 0; i < iCount; ++i) {
    const std::size_t length = iLengthOf(i);
    if (length == 0)
      continue;
    Range& range = ranges[longest - length];
    iPlace(i, range.seen ? --range.next : range.first);
    range.seen = true;
  }
}

KVRTPSDRFVocabulary LongestFirst(KVRTPSDRFVocabulary&& ioWalkOrder) {
  KVRTPSDRFVocabulary result;
  LongestFirst(
      ioWalkOrder.texts.size(), [&](std::size_t i) { return ioWalkOrder.texts[i].size(); },
      [&](std::size_t iOrdered) {
        result.texts.resize(iOrdered);
        result.kinds.resize(iOrdered);
        result.datums.resize(iOrdered);
      },
      [&](std::size_t i, std::size_t iAt) {
        result.texts[iAt] = std::move(ioWalkOrder.texts[i]);
        result.kinds[iAt] = ioWalkOrder.kinds[i];
        result.datums[iAt] = ioWalkOrder.datums[i];
      });
  return result;
}

// Receivers of the walk: a vocabulary of texts, or views for the tokenizer.
struct ListSink {
  KVRTPSDRFVocabulary& vocabulary;
  void Add(const std::u16string& iText, int iKind, int iDatum) {
    vocabulary.Add(iText, iKind, iDatum);
  }
  void AddParenthesised(const std::u16string& iText, int iKind, int iDatum) {
    vocabulary.Add(u"(" + iText + u")", iKind, iDatum);
  }
  void Datum(const KVRTPSDRFDatum&, int) {}
};

struct ViewSink {
  std::vector<KVRTPSDRFIdentifierView>& views;
  // The views point into its texts, which a list never moves.
  std::forward_list<std::u16string>& parenthesised;
  void Add(const std::u16string& iText, int iKind, int) { views.push_back({iText, iKind}); }
  void AddParenthesised(const std::u16string& iText, int iKind, int) {
    parenthesised.push_front(u"(" + iText + u")");
    views.push_back({parenthesised.front(), iKind});
  }
  // The walk reads every datum once: the modifier vocabulary learns its datums from it.
  std::vector<int>* projectedValues;
  void Datum(const KVRTPSDRFDatum& iDatum, int iIndex) {
    if (projectedValues && iDatum.givesProjectedValue)
      projectedValues->push_back(iIndex);
  }
};

template <class Sink>
void AddSimpleDatum(const KVRTPSDRFDatum& iDatum, int iIndex, int iMode, int iFlag, Sink& ioSink) {
  if (!iDatum.hasLabel)
    return;
  const std::u16string& label = iDatum.label;
  if (iDatum.contacting) {
    if (iMode == 2)
      ioSink.Add(label + kCF, KVRTPSDRFContactingDatum, iIndex);
    else
      ioSink.Add(label, KVRTPSDRFContactingDatum, iIndex);
  }
  if (iDatum.projected) {
    if (iMode == 2) {
      std::u16string text = label;
      if (iDatum.contacting)
        text += kCF;
      if (iFlag != 1)
        text += iDatum.projectedText;
      ioSink.Add(text, KVRTPSDRFProjectedDatum, iIndex);
    } else {
      ioSink.Add(label, KVRTPSDRFProjectedDatum, iIndex);
    }
  }
  if (!iDatum.contacting && !iDatum.projected)
    ioSink.Add(label, KVRTPSDRFSimpleDatum, iIndex);
}

// One row of a datum from a collection: the parenthesised form S and the collection text X
// with their kinds (contacting, projected or neither).
template <class Sink>
void AddCollectionRow(const KVRTPSDRFDatum& iDatum, int iIndex, int iMode, int iXKind,
                      const std::u16string& iDisplay, int iDisplayKind, Sink& ioSink) {
  const std::u16string& x = iDatum.collectionText;
  if (iMode == 0) {
    ioSink.AddParenthesised(x, iXKind + 3, iIndex);
    ioSink.Add(x, iXKind, iIndex);
  } else if (iMode == 1) {
    if (iDatum.hasLabel)
      ioSink.Add(iDatum.label, iXKind, iIndex);
  } else {
    ioSink.Add(iDisplay, iDisplayKind, iIndex);
  }
}

template <class Sink>
void AddCollectionDatum(const KVRTPSDRFDatum& iDatum, int iIndex, int iMode, int iFlag,
                        Sink& ioSink) {
  const std::u16string& x = iDatum.collectionText;
  // The display forms serve mode 2 only.
  const std::u16string s = iMode == 2 ? u"(" + x + u")" : std::u16string();
  if (iDatum.contacting)
    AddCollectionRow(iDatum, iIndex, iMode, KVRTPSDRFContactingCollection, s + kCF,
                     KVRTPSDRFParenthesisedContactingCollection, ioSink);
  if (iDatum.projected) {
    if (iFlag == 1) {
      AddCollectionRow(iDatum, iIndex, iMode, KVRTPSDRFProjectedCollection, x,
                       KVRTPSDRFProjectedCollection, ioSink);
    } else {
      std::u16string display = iDatum.contacting ? s + kCF : s;
      display += iDatum.projectedText;
      AddCollectionRow(iDatum, iIndex, iMode, KVRTPSDRFProjectedCollection, display,
                       KVRTPSDRFParenthesisedProjectedCollection, ioSink);
    }
  }
  if (!iDatum.contacting && !iDatum.projected)
    AddCollectionRow(iDatum, iIndex, iMode, KVRTPSDRFCollection, x, KVRTPSDRFCollection, ioSink);
}

template <class Sink>
void WalkIdentifiers(const KVRTPSDRFDatums& iDatums, int iMode, int iFlag, Sink& ioSink) {
  for (int i = 0; i < static_cast<int>(iDatums.size()); ++i) {
    ioSink.Datum(iDatums[i], i);
    if (iDatums[i].fromCollection)
      AddCollectionDatum(iDatums[i], i, iMode, iFlag, ioSink);
    else
      AddSimpleDatum(iDatums[i], i, iMode, iFlag, ioSink);
  }
}

} // namespace

KVRTPSDRFVocabulary BuildIdentifierVocabulary(const KVRTPSDRFDatums& iDatums, int iMode,
                                              int iFlag) {
  KVRTPSDRFVocabulary walkOrder;
  // Most datums give one entry; a contacting projected one gives two.
  walkOrder.Reserve(iDatums.size() + 1);
  ListSink sink{walkOrder};
  WalkIdentifiers(iDatums, iMode, iFlag, sink);
  if (iMode == 0)
    return LongestFirst(std::move(walkOrder));
  return walkOrder;
}

std::vector<KVRTPSDRFIdentifierView>
BuildTokenizerIdentifiers(const KVRTPSDRFDatums& iDatums,
                          std::forward_list<std::u16string>& oParenthesised,
                          std::vector<int>* oProjectedValues) {
  oParenthesised.clear();
  if (oProjectedValues)
    oProjectedValues->clear();
  std::vector<KVRTPSDRFIdentifierView> walkOrder;
  // Most datums give one entry.
  walkOrder.reserve(iDatums.size());
  ViewSink sink{walkOrder, oParenthesised, oProjectedValues};
  WalkIdentifiers(iDatums, 0, 1, sink);
  // Where every entry has one length, the order is the first entry, then the others from the
  // last back: the walk's list is turned into it in place.
  const std::size_t length = walkOrder.empty() ? 0 : walkOrder.front().text.size();
  if (length > 0 &&
      std::all_of(walkOrder.begin(), walkOrder.end(), [&](const KVRTPSDRFIdentifierView& iView) {
        return iView.text.size() == length;
      })) {
    std::reverse(walkOrder.begin() + 1, walkOrder.end());
    return walkOrder;
  }
  std::vector<KVRTPSDRFIdentifierView> result;
  LongestFirst(
      walkOrder.size(), [&](std::size_t i) { return walkOrder[i].text.size(); },
      [&](std::size_t iOrdered) { result.resize(iOrdered); },
      [&](std::size_t i, std::size_t iAt) { result[iAt] = walkOrder[i]; });
  return result;
}

std::vector<int> ProjectedValueDatums(const KVRTPSDRFDatums& iDatums) {
  std::vector<int> positions;
  for (int i = 0; i < static_cast<int>(iDatums.size()); ++i)
    if (iDatums[i].givesProjectedValue)
      positions.push_back(i);
  return positions;
}

KVRTPSDRFVocabulary BuildModifierVocabulary(const KVRTPSDRFDatums& iDatums) {
  return BuildModifierVocabulary(iDatums, ProjectedValueDatums(iDatums));
}

KVRTPSDRFVocabulary BuildModifierVocabulary(const KVRTPSDRFDatums& iDatums,
                                            const std::vector<int>& iProjectedValues) {
  static const struct {
    const char16_t* text;
    int kind;
  } kFixed[] = {{u"(P)", KVRTPSDRFModifierP},      {u"(M)", KVRTPSDRFModifierM},
                {u"(L)", KVRTPSDRFModifierL},      {u"[CF]", KVRTPSDRFModifierCF},
                {u"[PT]", KVRTPSDRFModifierPT},    {u"[SL]", KVRTPSDRFModifierSL},
                {u"[PL]", KVRTPSDRFModifierPL},    {u"[DV]", KVRTPSDRFModifierDV},
                {u"><", KVRTPSDRFModifierCompound}};
  KVRTPSDRFVocabulary vocabulary;
  vocabulary.Reserve(iProjectedValues.size() + std::size(kFixed));
  // Projected values come before "(P)" so that a text starting with one is cut at its end.
  for (int i : iProjectedValues)
    vocabulary.Add(iDatums[static_cast<std::size_t>(i)].projectedText, KVRTPSDRFModifierP, i);
  for (const auto& entry : kFixed)
    vocabulary.Add(entry.text, entry.kind, -1);
  return vocabulary;
}

const std::vector<std::u16string>& SeparatorVocabulary() {
  static const std::vector<std::u16string> separators = {u"(", u")", u"-"};
  return separators;
}
