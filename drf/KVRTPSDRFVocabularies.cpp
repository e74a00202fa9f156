#include "drf/KVRTPSDRFVocabularies.h"

#include <algorithm>
#include <utility>

namespace {

const std::u16string kCF = u"[CF]";

// Mode 0 order: decreasing length, empty entries dropped. Entries are placed one by one: before
// the first shorter entry, or right after the first entry of their own length. Within one length
// the first entry of the walk therefore stays first and the later ones follow it in reverse.
// A counting sort by length gives that order in linear time.
KVRTPSDRFVocabulary LongestFirst(KVRTPSDRFVocabulary&& ioWalkOrder) {
  std::size_t longest = 0;
  for (const std::u16string& text : ioWalkOrder.texts)
    longest = std::max(longest, text.size());
  // Position of the first entry of each length in the ordered vocabulary.
  std::vector<int> firstOfLength(longest + 2, 0);
  for (const std::u16string& text : ioWalkOrder.texts)
    if (!text.empty())
      ++firstOfLength[longest - text.size() + 1];
  for (std::size_t l = 1; l < firstOfLength.size(); ++l)
    firstOfLength[l] += firstOfLength[l - 1];
  const int ordered = firstOfLength.back();
  // The later entries of a length fill its slots from the end of its range backwards.
  std::vector<int> nextFromEnd(firstOfLength.begin() + 1, firstOfLength.end());
  std::vector<int> slots(static_cast<std::size_t>(ioWalkOrder.Size()), -1);
  std::vector<bool> seen(longest + 1, false);
  for (int i = 0; i < ioWalkOrder.Size(); ++i) {
    const std::size_t length = ioWalkOrder.texts[static_cast<std::size_t>(i)].size();
    if (length == 0)
      continue;
    const std::size_t bucket = longest - length;
    if (!seen[length]) {
      seen[length] = true;
      slots[static_cast<std::size_t>(i)] = firstOfLength[bucket];
    } else {
      slots[static_cast<std::size_t>(i)] = --nextFromEnd[bucket];
    }
  }
  KVRTPSDRFVocabulary result;
  result.texts.resize(static_cast<std::size_t>(ordered));
  result.kinds.resize(static_cast<std::size_t>(ordered));
  result.datums.resize(static_cast<std::size_t>(ordered));
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] < 0)
      continue;
    const auto at = static_cast<std::size_t>(slots[i]);
    result.texts[at] = std::move(ioWalkOrder.texts[i]);
    result.kinds[at] = ioWalkOrder.kinds[i];
    result.datums[at] = ioWalkOrder.datums[i];
  }
  return result;
}

void AddSimpleDatum(const KVRTPSDRFDatum& iDatum, int iIndex, int iMode, int iFlag,
                    KVRTPSDRFVocabulary& ioVocabulary) {
  if (!iDatum.hasLabel)
    return;
  const std::u16string& label = iDatum.label;
  if (iDatum.contacting)
    ioVocabulary.Add(iMode == 2 ? label + kCF : label, KVRTPSDRFContactingDatum, iIndex);
  if (iDatum.projected) {
    std::u16string text = label;
    if (iMode == 2) {
      if (iDatum.contacting)
        text += kCF;
      if (iFlag != 1)
        text += iDatum.projectedText;
    }
    ioVocabulary.Add(text, KVRTPSDRFProjectedDatum, iIndex);
  }
  if (!iDatum.contacting && !iDatum.projected)
    ioVocabulary.Add(label, KVRTPSDRFSimpleDatum, iIndex);
}

// One row of a datum from a collection: the parenthesised form S and the collection text X
// with their kinds (contacting, projected or neither).
void AddCollectionRow(const KVRTPSDRFDatum& iDatum, int iIndex, int iMode, int iXKind,
                      const std::u16string& iDisplay, int iDisplayKind,
                      KVRTPSDRFVocabulary& ioVocabulary) {
  const std::u16string& x = iDatum.collectionText;
  if (iMode == 0) {
    ioVocabulary.Add(u"(" + x + u")", iXKind + 3, iIndex);
    ioVocabulary.Add(x, iXKind, iIndex);
  } else if (iMode == 1) {
    if (iDatum.hasLabel)
      ioVocabulary.Add(iDatum.label, iXKind, iIndex);
  } else {
    ioVocabulary.Add(iDisplay, iDisplayKind, iIndex);
  }
}

void AddCollectionDatum(const KVRTPSDRFDatum& iDatum, int iIndex, int iMode, int iFlag,
                        KVRTPSDRFVocabulary& ioVocabulary) {
  const std::u16string& x = iDatum.collectionText;
  const std::u16string s = u"(" + x + u")";
  if (iDatum.contacting)
    AddCollectionRow(iDatum, iIndex, iMode, KVRTPSDRFContactingCollection, s + kCF,
                     KVRTPSDRFParenthesisedContactingCollection, ioVocabulary);
  if (iDatum.projected) {
    if (iFlag == 1) {
      AddCollectionRow(iDatum, iIndex, iMode, KVRTPSDRFProjectedCollection, x,
                       KVRTPSDRFProjectedCollection, ioVocabulary);
    } else {
      std::u16string display = iDatum.contacting ? s + kCF : s;
      display += iDatum.projectedText;
      AddCollectionRow(iDatum, iIndex, iMode, KVRTPSDRFProjectedCollection, display,
                       KVRTPSDRFParenthesisedProjectedCollection, ioVocabulary);
    }
  }
  if (!iDatum.contacting && !iDatum.projected)
    AddCollectionRow(iDatum, iIndex, iMode, KVRTPSDRFCollection, x, KVRTPSDRFCollection,
                     ioVocabulary);
}

} // namespace

KVRTPSDRFVocabulary BuildIdentifierVocabulary(const KVRTPSDRFDatums& iDatums, int iMode,
                                              int iFlag) {
  KVRTPSDRFVocabulary walkOrder;
  // Most datums give one entry; a contacting projected one gives two.
  walkOrder.Reserve(iDatums.size() + 1);
  for (int i = 0; i < static_cast<int>(iDatums.size()); ++i) {
    if (iDatums[i].fromCollection)
      AddCollectionDatum(iDatums[i], i, iMode, iFlag, walkOrder);
    else
      AddSimpleDatum(iDatums[i], i, iMode, iFlag, walkOrder);
  }
  if (iMode == 0)
    return LongestFirst(std::move(walkOrder));
  return walkOrder;
}

KVRTPSDRFVocabulary BuildModifierVocabulary(const KVRTPSDRFDatums& iDatums) {
  static const struct {
    const char16_t* text;
    int kind;
  } kFixed[] = {{u"(P)", KVRTPSDRFModifierP},      {u"(M)", KVRTPSDRFModifierM},
                {u"(L)", KVRTPSDRFModifierL},      {u"[CF]", KVRTPSDRFModifierCF},
                {u"[PT]", KVRTPSDRFModifierPT},    {u"[SL]", KVRTPSDRFModifierSL},
                {u"[PL]", KVRTPSDRFModifierPL},    {u"[DV]", KVRTPSDRFModifierDV},
                {u"><", KVRTPSDRFModifierCompound}};
  KVRTPSDRFVocabulary vocabulary;
  vocabulary.Reserve(static_cast<std::size_t>(std::count_if(
                         iDatums.begin(), iDatums.end(),
                         [](const KVRTPSDRFDatum& d) { return d.givesProjectedValue; })) +
                     std::size(kFixed));
  // Projected values come before "(P)" so that a text starting with one is cut at its end.
  for (int i = 0; i < static_cast<int>(iDatums.size()); ++i)
    if (iDatums[i].givesProjectedValue)
      vocabulary.Add(iDatums[i].projectedText, KVRTPSDRFModifierP, i);
  for (const auto& entry : kFixed)
    vocabulary.Add(entry.text, entry.kind, -1);
  return vocabulary;
}

const std::vector<std::u16string>& SeparatorVocabulary() {
  static const std::vector<std::u16string> separators = {u"(", u")", u"-"};
  return separators;
}
