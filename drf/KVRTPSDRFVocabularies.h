// The vocabularies of compartment texts (ISO 5459:2011 mode): the identifiers that the datums
// of a frame's annotation set give, the modifier symbols preceded by the projected values of
// those datums, and the separators.
#pragma once

#include "om/KVRHandler.h"
#include "tolerancing/KVRITPS.h"
#include "system/KVRUnicodeString.h"

#include <forward_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A text that few datums have: held apart, so that a datum without one carries a pointer only.
// Reads as a string (empty when none was set); clearing keeps its room.
class KVRTPSDRFSeldomText {
public:
  KVRTPSDRFSeldomText() noexcept = default;
  KVRTPSDRFSeldomText(const KVRTPSDRFSeldomText& iOther)
      : _text(iOther._text ? std::make_unique<std::u16string>(*iOther._text) : nullptr) {}
  KVRTPSDRFSeldomText(KVRTPSDRFSeldomText&&) noexcept = default;
  KVRTPSDRFSeldomText& operator=(const KVRTPSDRFSeldomText& iOther) {
    if (this != &iOther)
      *this = iOther.Text();
    return *this;
  }
  KVRTPSDRFSeldomText& operator=(KVRTPSDRFSeldomText&&) noexcept = default;
  KVRTPSDRFSeldomText& operator=(const std::u16string& iText) {
    if (_text)
      *_text = iText;
    else if (!iText.empty())
      _text = std::make_unique<std::u16string>(iText);
    return *this;
  }
  KVRTPSDRFSeldomText& operator=(const char16_t* iText) { return *this = std::u16string(iText); }

  const std::u16string& Text() const {
    static const std::u16string kNone;
    return _text ? *_text : kNone;
  }
  operator const std::u16string&() const { return Text(); }
  bool empty() const { return !_text || _text->empty(); }
  void clear() {
    if (_text)
      _text->clear();
  }

private:
  std::unique_ptr<std::u16string> _text;
};

// One datum of the frame's set, as the vocabularies see it.
struct KVRTPSDRFDatum {
  // Provided, so that a new entry of a datum list is not zero-filled before its members are
  // initialised.
  KVRTPSDRFDatum() noexcept {}

  // What every walk reads (object, label, flags) comes first, the texts of the few datums from
  // a collection or with a projected extension after it, held apart: an entry takes one cache
  // line, and a walk over a large set reads one line per datum.
  KVRBaseUnknown_var object;
  std::u16string label;
  bool hasLabel = false;       // the label query succeeded
  bool fromCollection = false; // established from a collection of features
  bool contacting = false;
  bool projected = false;           // projected flag of its projected extension
  bool givesProjectedValue = false; // its projected text is a modifier of its own
  KVRTPSDRFSeldomText collectionText;
  KVRTPSDRFSeldomText projectedText; // projected-extension text, "(P)" and the values
};
static_assert(sizeof(KVRTPSDRFDatum) <= 64, "a datum entry takes one cache line at most");
using KVRTPSDRFDatums = std::vector<KVRTPSDRFDatum>;

// Identification kinds of identifiers (simple, contacting, projected; then the same three
// for the collection text X of a datum from a collection, then for "(" X ")").
enum KVRTPSDRFIdentificationKind {
  KVRTPSDRFSimpleDatum = 0,
  KVRTPSDRFContactingDatum = 1,
  KVRTPSDRFProjectedDatum = 2,
  KVRTPSDRFCollection = 3,
  KVRTPSDRFContactingCollection = 4,
  KVRTPSDRFProjectedCollection = 5,
  KVRTPSDRFParenthesisedCollection = 6,
  KVRTPSDRFParenthesisedContactingCollection = 7,
  KVRTPSDRFParenthesisedProjectedCollection = 8
};

// Modifier kinds, in the canonical order of modifiers.
enum KVRTPSDRFModifierKind {
  KVRTPSDRFModifierDV = 1,
  KVRTPSDRFModifierM = 2,
  KVRTPSDRFModifierL = 3,
  KVRTPSDRFModifierP = 4,
  KVRTPSDRFModifierCF = 5,
  KVRTPSDRFModifierPT = 6,
  KVRTPSDRFModifierSL = 7,
  KVRTPSDRFModifierPL = 8,
  KVRTPSDRFModifierCompound = 9
};

// Whether a datum label reads as one identifier of its own wherever it stands: it is not empty
// and holds no blank or control character and none of the characters "(", ")", "-", "[", "]",
// "<", ">" of the separators and modifiers, whose tokens it would otherwise take over. Inline,
// for the programs that reach the library only through its components.
inline bool KVRTPSDRFIsPlainLabel(std::u16string_view iLabel) {
  constexpr std::u16string_view kGrammarCharacters = u"()-[]<>";
  if (iLabel.empty())
    return false;
  for (const char16_t c : iLabel)
    if (c <= u' ' || (c >= u'\x7F' && c <= u'\xA0') ||
        kGrammarCharacters.find(c) != std::u16string_view::npos)
      return false;
  return true;
}

// The written collection text X of a datum from a collection: the identifications that the
// distribution of modifiers parenthesises.
inline bool IsCollectionIdentifier(int iIdentification) {
  return iIdentification > KVRTPSDRFProjectedDatum;
}

// A vocabulary: texts with their kinds and, for identifiers, the position of their datum in
// the datum list (-1 for fixed symbols).
struct KVRTPSDRFVocabulary {
  std::vector<std::u16string> texts;
  std::vector<int> kinds;
  std::vector<int> datums;

  void Add(const std::u16string& iText, int iKind, int iDatum) {
    texts.push_back(iText);
    kinds.push_back(iKind);
    datums.push_back(iDatum);
  }
  void Reserve(std::size_t iCount) {
    texts.reserve(iCount);
    kinds.reserve(iCount);
    datums.reserve(iCount);
  }
  int Size() const { return static_cast<int>(texts.size()); }
};

// Mode 0: every written form the tokenizer accepts, longest first; mode 1: the labels;
// mode 2: display forms (iFlag 1 leaves the projected-extension texts out).
KVRTPSDRFVocabulary BuildIdentifierVocabulary(const KVRTPSDRFDatums& iDatums, int iMode, int iFlag);
// An identifier as the tokenizer sees it: its text, in a datum or in a list of parenthesised
// collection texts, and its identification kind.
struct KVRTPSDRFIdentifierView {
  KVRTPSDRFIdentifierView() = default;
  KVRTPSDRFIdentifierView(std::u16string_view iText, int iKind)
      : text(iText), kind(iKind), first(iText.empty() ? u'\0' : iText[0]) {}
  std::u16string_view text;
  int kind = 0;
  // The first character of the text (0 for an empty one), kept beside it: indexing a
  // vocabulary then reads the views alone, not the texts they show.
  char16_t first = 0;
};
// The entries of the mode-0 vocabulary (flag 1), in its order, without copying the texts of the
// datums; the parenthesised collection texts are made in oParenthesised. The views live as long
// as iDatums and oParenthesised do. oProjectedValues (may be null) receives, in the same walk, the
// positions of the datums whose projected text is a modifier of their own.
std::vector<KVRTPSDRFIdentifierView>
BuildTokenizerIdentifiers(const KVRTPSDRFDatums& iDatums,
                          std::forward_list<std::u16string>& oParenthesised,
                          std::vector<int>* oProjectedValues = nullptr);
// The projected values of the datums, then the fixed modifier symbols.
KVRTPSDRFVocabulary BuildModifierVocabulary(const KVRTPSDRFDatums& iDatums);
// The same, where iProjectedValues are the positions of the datums that give projected values,
// in list order.
KVRTPSDRFVocabulary BuildModifierVocabulary(const KVRTPSDRFDatums& iDatums,
                                            const std::vector<int>& iProjectedValues);
// The positions of the datums that give projected values, in list order.
std::vector<int> ProjectedValueDatums(const KVRTPSDRFDatums& iDatums);
// "(", ")", "-".
const std::vector<std::u16string>& SeparatorVocabulary();

// The object of the first identifier of the tokenizer's vocabulary (mode 0, flag 1) equal to
// iText, null when none.
const KVRBaseUnknown_var* KVRTPSDRFObjectOfIdentifier(const KVRTPSDRFDatums& iDatums,
                                                      const std::u16string& iText);
// The UTF-16 form of a wide text the host hands out (not null). Inline: it runs for every
// datum of a set reading.
inline void KVRTPSDRFUnitsOfWide(const wchar_t* iText, std::u16string& oUnits) {
  // Texts are short and below the surrogates, so they are read unit by unit; any other goes
  // through the full conversion.
  std::size_t length = 0;
  while (iText[length])
    ++length;
  oUnits.resize(length);
  for (std::size_t at = 0; at < length; ++at) {
    if (static_cast<unsigned long>(iText[at]) >= 0xD800) {
      KVRUnicodeString text;
      text.BuildFromWChar(iText);
      oUnits = text.GetUnits();
      return;
    }
    oUnits[at] = static_cast<char16_t>(iText[at]);
  }
}
// The datums of the annotation set of iAnnotation (or, without one, of the current product's
// set), in set order, skipping the annotations whose status is 2, 4 or 6; in the same walk,
// the set's annotations that are no datums go to oOthers when it is given. Without
// iWithObjects the entries hold no object: the grammar reads only texts and flags. The list is
// made in iStorage, whose entries are written over (their texts keep their room) and whose
// entries left over are dropped.
KVRTPSDRFDatums CollectSetDatums(KVRITPS* iAnnotation,
                                 std::vector<KVRBaseUnknown_var>* oOthers = nullptr,
                                 bool iWithObjects = true, KVRTPSDRFDatums&& iStorage = {});
