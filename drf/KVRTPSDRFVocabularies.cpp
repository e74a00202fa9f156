#include "drf/KVRTPSDRFVocabularies.h"

#include <functional>
#include <map>

namespace {

const std::u16string kCF = u"[CF]";

// Mode 0 order: decreasing length, empty entries dropped. Entries are placed one by one: before
// the first shorter entry, or right after the first entry of their own length. Within one length
// the first entry of the walk therefore stays first and the later ones follow it in reverse.
KVRTPSDRFVocabulary LongestFirst(const KVRTPSDRFVocabulary& iWalkOrder) {
  std::map<std::size_t, std::vector<int>, std::greater<>> byLength;
  for (int i = 0; i < iWalkOrder.Size(); ++i)
    if (!iWalkOrder.texts[i].empty())
      byLength[iWalkOrder.texts[i].size()].push_back(i);
  KVRTPSDRFVocabulary ordered;
  auto add = [&](int i) {
    ordered.Add(iWalkOrder.texts[i], iWalkOrder.kinds[i], iWalkOrder.datums[i]);
  };
  for (const auto& [length, entries] : byLength) {
    add(entries.front());
    for (auto e = entries.rbegin(); e + 1 != entries.rend(); ++e)
      add(*e);
  }
  return ordered;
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
  for (int i = 0; i < static_cast<int>(iDatums.size()); ++i) {
    if (iDatums[i].fromCollection)
      AddCollectionDatum(iDatums[i], i, iMode, iFlag, walkOrder);
    else
      AddSimpleDatum(iDatums[i], i, iMode, iFlag, walkOrder);
  }
  if (iMode == 0)
    return LongestFirst(walkOrder);
  return walkOrder;
}

KVRTPSDRFVocabulary BuildModifierVocabulary(const KVRTPSDRFDatums& iDatums) {
  KVRTPSDRFVocabulary vocabulary;
  // Projected values come before "(P)" so that a text starting with one is cut at its end.
  for (int i = 0; i < static_cast<int>(iDatums.size()); ++i)
    if (iDatums[i].givesProjectedValue)
      vocabulary.Add(iDatums[i].projectedText, KVRTPSDRFModifierP, i);
  static const struct {
    const char16_t* text;
    int kind;
  } kFixed[] = {{u"(P)", KVRTPSDRFModifierP},      {u"(M)", KVRTPSDRFModifierM},
                {u"(L)", KVRTPSDRFModifierL},      {u"[CF]", KVRTPSDRFModifierCF},
                {u"[PT]", KVRTPSDRFModifierPT},    {u"[SL]", KVRTPSDRFModifierSL},
                {u"[PL]", KVRTPSDRFModifierPL},    {u"[DV]", KVRTPSDRFModifierDV},
                {u"><", KVRTPSDRFModifierCompound}};
  for (const auto& entry : kFixed)
    vocabulary.Add(entry.text, entry.kind, -1);
  return vocabulary;
}

const std::vector<std::u16string>& SeparatorVocabulary() {
  static const std::vector<std::u16string> separators = {u"(", u")", u"-"};
  return separators;
}
