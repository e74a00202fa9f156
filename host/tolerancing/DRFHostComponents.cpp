/*
 * Reads the texts of a datum reference frame's three boxes, encodes them as parallel integer lists
 * and combines the datums' TTRS into the frame's TTRS. A vocabulary of the set's datum texts is
 * built first, from the characters of the texts to be read; ReadFrameText cuts a text into tokens
 * with it, and FrameEncoding::AddBox or DatumsOfFrameText consumes the tokens. One vocabulary must
 * cover all the texts it is used on. The last part makes a TTRS from the selected paths that share
 * one TTRS container.
 */
#include "tolerancing/DRFHostComponents.h"

#include "feature/Document.h"
#include "feature/KVRILinkableObject.h"
#include "fixture/CallLog.h"
#include "fixture/FaultPlan.h"
#include "om/KVRRegistration.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/DatumAnnotation.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/TTRSContainer.h"
#include "vis/KVRNotification.h"
#include "vis/KVRPathElement.h"
#include "vis/KVRSO.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <unordered_set>
#include <string>
#include <string_view>

namespace kvrhost {

namespace {

// ASCII letters and digits only; other characters end a label that is not in the vocabulary.
bool IsLabelCharacter(char16_t iCharacter) {
  return (iCharacter >= u'A' && iCharacter <= u'Z') || (iCharacter >= u'a' && iCharacter <= u'z') ||
         (iCharacter >= u'0' && iCharacter <= u'9');
}

// Only the first TTRS of the datum counts. A null datum, a failed query or an empty list gives
// null.
TTRS* FirstTTRS(Annotation* iDatum) {
  KVRITTRSList_var list;
  if (!iDatum || FAILED(iDatum->GetTTRS(list.OutTyped())) || !list || list->Size() == 0)
    return nullptr;
  return dynamic_cast<TTRS*>(list->At(0).get());
}

// The TTRS that combines the TTRS in order, two by two; the one TTRS itself; null for none.
TTRS* Combined(TTRSContainer& iContainer, const std::vector<TTRS*>& iTTRS) {
  // With a, b and c the result is Combine(Combine(a, b), c).
  TTRS* result = nullptr;
  for (TTRS* ttrs : iTTRS)
    result = result ? iContainer.Combine(result, ttrs) : ttrs;
  return result;
}

// A text that may stand in a frame, and the datum it stands for; one datum can have several.
struct Candidate {
  std::u16string text;
  DatumAnnotation* datum;
};

} // namespace

// The labels and collection texts of the set's datums (also parenthesised), and their projected
// texts, by first character: a text is matched against the few that start like it. Only the
// candidates that start with a character of the texts to read are kept, so that reading a few
// short texts does not copy the labels of a whole set.
struct FrameTextVocabulary {
  // Keyed by the first character of the candidate text, which for a parenthesised collection is
  // "(".
  std::map<char16_t, std::vector<Candidate>> labels;
  std::vector<Candidate> projected;

  FrameTextVocabulary(AnnotationSet* iSet, std::initializer_list<const std::u16string*> iTexts) {
    if (!iSet)
      return;
    // Every distinct character is taken, not only the first of each text, because a label can
    // begin at any position.
    std::u16string starts;
    for (const std::u16string* text : iTexts)
      for (char16_t c : *text)
        if (starts.find(c) == std::u16string::npos)
          starts += c;
    // Each datum is seen once: a datum may stand under two first characters.
    std::unordered_set<DatumAnnotation*> seen;
    for (char16_t first : starts) {
      for (DatumAnnotation* datum : iSet->DatumsStartingWith(first)) {
        if (datum->IsNull() || !seen.insert(datum).second)
          continue;
        if (!datum->Label().empty())
          Add(KVRUnicodeString(datum->Label()).GetUnits(), datum);
        // A collection text "A-B" is entered twice, as "A-B" and as "(A-B)", so that either
        // spelling is read as one label.
        if (const std::string& collection = datum->CollectionText(); !collection.empty()) {
          Add(KVRUnicodeString(collection).GetUnits(), datum);
          Add(KVRUnicodeString("(" + collection + ")").GetUnits(), datum);
        }
      }
    }
    // Candidates whose first character is not in the texts are never matched: they cost only
    // their place in a bucket. The buckets keep the set's order.
    for (auto& [first, candidates] : labels)
      std::stable_sort(candidates.begin(), candidates.end(),
                       [](const Candidate& iA, const Candidate& iB) {
                         // The "(" bucket gathers datums that were found under different
                         // characters, in the order those occur in the texts; sorting by tag
                         // removes that dependence. The sort is stable, so texts of equal tag stay
                         // as they were added.
                         return iA.datum->Tag() < iB.datum->Tag();
                       });
    // Every projected candidate contains "(P)", so without a "(" in the texts none can match and
    // their texts need not be fetched.
    if (starts.find(u'(') == std::u16string::npos)
      return;
    for (DatumAnnotation* datum : iSet->ProjectedDatums()) {
      if (datum->IsNull())
        continue;
      KVRUnicodeString projectedText;
      datum->GetText(1, nullptr, projectedText);
      if (projectedText.GetUnits().find(u"(P)") != std::u16string::npos)
        projected.push_back({projectedText.GetUnits(), datum});
    }
  }
  // The text must not be empty, since its first character picks the bucket; the callers test for
  // that.
  void Add(std::u16string iText, DatumAnnotation* iDatum) {
    const char16_t first = iText[0];
    labels[first].push_back({std::move(iText), iDatum});
  }
  // The longest candidate that the text starts with; the first of them in set order.
  static const Candidate* Longest(const std::vector<Candidate>& iCandidates,
                                  std::u16string_view iRest) {
    // Only a strictly longer candidate replaces the one found, so ties go to the earlier. With
    // labels "A" and "AB", the rest "AB-C" gives "AB". A candidate longer than the rest compares
    // unequal, as substr stops at the end.
    const Candidate* found = nullptr;
    for (const Candidate& candidate : iCandidates)
      if ((!found || candidate.text.size() > found->text.size()) &&
          iRest.substr(0, candidate.text.size()) == candidate.text)
        found = &candidate;
    return found;
  }
  // The rest must hold at least one character, which the reading loop ensures.
  const Candidate* Label(std::u16string_view iRest) const {
    auto bucket = labels.find(iRest[0]);
    return bucket == labels.end() ? nullptr : Longest(bucket->second, iRest);
  }
  const Candidate* Projected(std::u16string_view iRest) const {
    return Longest(projected, iRest);
  }
};

namespace {

struct FixedModifier {
  std::u16string_view text;
  int code;
};
// The first match in table order wins, so "><" has to stand before ">"; otherwise it would be read
// as ">" with code 0, followed by "<". Code 0 marks text that is recognised but leaves no trace in
// the encodings.
constexpr FixedModifier kFixedModifiers[] = {
    {u"(M)", 1}, {u"(L)", 3}, {u"(P)", 6}, {u"(F)", 0}, {u"(/)", 0}, {u"><", 13}, {u">", 0}};
constexpr FixedModifier kBracketModifiers[] = {
    {u"[DV]", 7}, {u"[CF]", 9}, {u"[PT]", 10}, {u"[SL]", 11}, {u"[PL]", 12}};

} // namespace

// Builds a vocabulary for this one text; when several texts are read, the other overload shares
// one among them.
std::vector<FrameTextToken> ReadFrameText(AnnotationSet* iSet, const std::u16string& iText) {
  return ReadFrameText(FrameTextVocabulary(iSet, {&iText}), iText);
}

// At each position the readers are tried in a fixed order: bracket, projected text, fixed
// modifier, known label, punctuation, then a plain run of label characters. Each pass moves at
// least one character on, so the loop ends. Characters that nothing accepts, such as spaces, are
// skipped without a token.
std::vector<FrameTextToken> ReadFrameText(const FrameTextVocabulary& iVocabulary,
                                          const std::u16string& iText) {
  std::vector<FrameTextToken> tokens;
  const std::u16string_view text(iText);
  std::size_t at = 0;
  auto add = [&](FrameTextToken::Kind iKind, std::size_t iLength, DatumAnnotation* iDatum,
                 int iCode) {
    // The slice is taken before the position moves, so the length counts from the start of the
    // token.
    tokens.push_back({iKind, std::u16string(text.substr(at, iLength)), iDatum, iCode});
    at += iLength;
  };
  while (at < text.size()) {
    const std::u16string_view rest = text.substr(at);
    if (rest[0] == u'[') {
      // A bracket that is never closed takes the whole rest of the text.
      const std::size_t close = rest.find(u']');
      const std::size_t length = close == std::u16string_view::npos ? rest.size() : close + 1;
      int code = 0;
      // The whole bracket must match: "[DV]" gives 7, while "[DV" or an unlisted one becomes a
      // modifier with code 0.
      for (const FixedModifier& modifier : kBracketModifiers)
        if (rest.substr(0, length) == modifier.text)
          code = modifier.code;
      add(FrameTextToken::Modifier, length, nullptr, code);
      continue;
    }
    // Tried before labels and fixed modifiers: a projected text "A(P)" would otherwise be split
    // into label A and a modifier with code 6. Its token is a modifier that carries the datum, so
    // DatumsOfFrameText passes it over.
    if (const Candidate* projected = iVocabulary.Projected(rest)) {
      add(FrameTextToken::Modifier, projected->text.size(), projected->datum, 8);
      continue;
    }
    const FixedModifier* fixed = nullptr;
    for (const FixedModifier& modifier : kFixedModifiers)
      if (!fixed && rest.substr(0, modifier.text.size()) == modifier.text)
        fixed = &modifier;
    if (fixed) {
      add(FrameTextToken::Modifier, fixed->text.size(), nullptr, fixed->code);
      continue;
    }
    // Before the parentheses: a parenthesised collection text is a label of its own.
    if (const Candidate* label = iVocabulary.Label(rest)) {
      add(FrameTextToken::Label, label->text.size(), label->datum, 0);
      continue;
    }
    if (rest[0] == u'-' || rest[0] == u'(' || rest[0] == u')') {
      add(rest[0] == u'-' ? FrameTextToken::Dash
                          : rest[0] == u'(' ? FrameTextToken::Open : FrameTextToken::Close,
          1, nullptr, 0);
      continue;
    }
    // A run that matches no datum still becomes a label, with a null datum: AddBox refuses it,
    // DatumsOfFrameText skips it and SplitIdentifiers returns its text.
    std::size_t length = 0;
    while (length < rest.size() && IsLabelCharacter(rest[length]))
      ++length;
    if (length > 0)
      add(FrameTextToken::Label, length, nullptr, 0);
    else
      ++at;
  }
  return tokens;
}

std::vector<DatumAnnotation*> DatumsOfFrameText(AnnotationSet* iSet, const std::u16string& iText) {
  return DatumsOfFrameText(FrameTextVocabulary(iSet, {&iText}), iText);
}

std::vector<DatumAnnotation*> DatumsOfFrameText(const FrameTextVocabulary& iVocabulary,
                                                const std::u16string& iText) {
  // Datums come in text order and repeats are kept.
  std::vector<DatumAnnotation*> datums;
  for (const FrameTextToken& token : ReadFrameText(iVocabulary, iText))
    if (token.kind == FrameTextToken::Label && token.datum)
      datums.push_back(token.datum);
  return datums;
}

namespace {

// The encodings of the compartments, filled box by box.
struct FrameEncoding {
  // datums and collections get one entry per label, compRules one between each two labels, and
  // each group of modifiers ends with a 0. The box "A(M)-B" gives datums A, B, compRules 2,
  // collections 0, 0 and modifiers 1, 0, 0.
  KVRListValKVRBaseUnknown_var& datums;
  KVRRawCollint& compRules;
  KVRRawCollint& collections;
  KVRRawCollint& collectionModifiers;
  KVRRawCollint& modifiers;
  // The group that modifiers go to: the last datum's, the last ")"'s, or none.
  KVRRawCollint* group = nullptr;

  // An open group is closed with a 0 even when it is empty, so every datum has its group in
  // modifiers and groups can be counted by their zeros.
  void EndGroup() {
    if (group)
      group->Append(0);
    group = nullptr;
  }

  // False when the text cannot be written in the encodings.
  bool AddBox(const std::vector<FrameTextToken>& iTokens) {
    // The lists count from 1: this is the index that the box's first label will get, and comparing
    // sizes with it tells whether the box has a label yet.
    const int firstOfBox = collections.Size() + 1;
    int opens = 0, depth = 0;
    bool afterDash = true;
    for (const FrameTextToken& token : iTokens) {
      switch (token.kind) {
      case FrameTextToken::Label:
        // A label must be a datum of the set and stand at the start of the box or after a dash.
        if (!token.datum || !afterDash)
          return false;
        // The rule joins the new datum to the one before it: 2 within a box, 1 across boxes. Boxes
        // "A-B" and "C" give 2, 1.
        if (collections.Size() > 0)
          compRules.Append(collections.Size() >= firstOfBox ? 2 : 1);
        datums.Append(KVRBaseUnknown_var(static_cast<KVRITPS*>(token.datum)));
        // Opening parentheses are stored as a negative count on the datum that follows them, so
        // "((A" gives -2.
        collections.Append(-opens);
        opens = 0;
        afterDash = false;
        group = &modifiers;
        break;
      case FrameTextToken::Dash:
        if (afterDash)
          return false;
        EndGroup();
        afterDash = true;
        break;
      case FrameTextToken::Open:
        if (!afterDash)
          return false;
        ++opens;
        ++depth;
        break;
      case FrameTextToken::Close: {
        const int last = collections.Size();
        // A parenthesis can close only after a datum of this box whose entry is not negative, so a
        // single datum in its own parentheses is refused. "(A-B)" gives collections -1, 1.
        if (afterDash || depth == 0 || last < firstOfBox || collections[last] < 0)
          return false;
        --depth;
        // The datum's own modifiers end here, before the group of the parenthesis begins.
        EndGroup();
        collections[last] += 1;
        group = &collectionModifiers;
        break;
      }
      case FrameTextToken::Modifier:
        // Passed over before the group test, so such a modifier may stand anywhere.
        if (token.code == 0)
          break;
        // A modifier needs a datum or a closing parenthesis before it; at the start of a box or
        // right after a dash it makes the text unwritable.
        if (!group)
          return false;
        group->Append(token.code);
        break;
      }
    }
    // Closes the last group, so that modifiers of the next box cannot join it.
    EndGroup();
    // Parentheses must balance and the box must not end on a dash. A box without labels is
    // accepted and adds nothing.
    return depth == 0 && opens == 0 && (collections.Size() < firstOfBox || !afterDash);
  }
};

} // namespace

AnnotationSet* DatumReferenceAnalyser::Set() const {
  auto* annotation = dynamic_cast<Annotation*>(_annotation ? _annotation->GetImpl() : nullptr);
  return annotation ? annotation->Set() : nullptr;
}

HRESULT DatumReferenceAnalyser::SetAnnotation(IUnknown* iAnnotation) {
  _annotation = MakeBaseUnknownVar(iAnnotation);
  return S_OK;
}

HRESULT DatumReferenceAnalyser::SetContext(IUnknown* iContext) {
  // The context is logged but not kept; the set is reached through the annotation alone.
  CallLog::Record("AnalyserContext " + DescribeObject(iContext));
  return S_OK;
}

HRESULT DatumReferenceAnalyser::SplitIdentifiers(const KVRUnicodeString& iText,
                                                 KVRListValKVRUnicodeString& ioIdentifiers) {
  // Only the first label between two dashes counts: with labels A, B and C, "A B-C" gives A and C.
  // Labels that name no datum are returned too, and without a set each run of letters and digits
  // is one.
  bool itemHasLabel = false;
  for (const FrameTextToken& token : ReadFrameText(Set(), iText.GetUnits())) {
    if (token.kind == FrameTextToken::Dash) {
      itemHasLabel = false;
    } else if (token.kind == FrameTextToken::Label && !itemHasLabel) {
      ioIdentifiers.Append(KVRUnicodeString(token.text));
      itemHasLabel = true;
    }
  }
  return S_OK;
}

TTRS* DatumReferenceAnalyser::FrameTTRS(const FrameTextVocabulary& iVocabulary,
                                        const std::u16string iTexts[3],
                                        KVRListValKVRBaseUnknown_var* ioCompartments) {
  AnnotationSet* set = Set();
  // The container comes from the set's document; without a set or container there is no frame.
  TTRSContainer* container = set ? TTRSContainer::Of(set->GetDocument()) : nullptr;
  if (!container)
    return nullptr;
  const FrameTextVocabulary& vocabulary = iVocabulary;
  std::vector<TTRS*> compartments;
  for (int box = 0; box < 3; ++box) {
    std::vector<TTRS*> datums;
    // Duplicates are removed by TTRS, not by datum, so "A-A" gives A's TTRS uncombined. A datum
    // without a TTRS is left out.
    for (DatumAnnotation* datum : DatumsOfFrameText(vocabulary, iTexts[box]))
      if (TTRS* ttrs = FirstTTRS(datum);
          ttrs && std::find(datums.begin(), datums.end(), ttrs) == datums.end())
        datums.push_back(ttrs);
    // A box without usable datums gives no compartment, so the list can be shorter than three and
    // its positions need not match the boxes.
    if (TTRS* compartment = Combined(*container, datums)) {
      compartments.push_back(compartment);
      if (ioCompartments)
        ioCompartments->Append(KVRBaseUnknown_var(static_cast<KVRITTRS*>(compartment)));
    }
  }
  // With one compartment the frame is that compartment's TTRS itself.
  return Combined(*container, compartments);
}

HRESULT DatumReferenceAnalyser::AnalyseTexts(
    const KVRUnicodeString& iText1, const KVRUnicodeString& iText2, const KVRUnicodeString& iText3,
    KVRListValKVRBaseUnknown_var& oDatums, KVRRawCollint& oCompRules, KVRRawCollint& oCollections,
    KVRRawCollint& oCollectionModifiers, KVRRawCollint& oModifiers,
    KVRListValKVRUnicodeString& oUnicityTexts, IUnknown** oFrame, int) {
  if (!oFrame)
    return E_INVALIDARG;
  *oFrame = nullptr;
  if (FaultPlan::IsFailing(FaultPoint::AnalyserTexts))
    return E_FAIL;
  AnnotationSet* set = Set();
  if (!set)
    return E_FAIL;
  const std::u16string texts[3] = {iText1.GetUnits(), iText2.GetUnits(), iText3.GetUnits()};
  // The encoding refers to the caller's lists and appends to them, so the rules and indexes run on
  // across the three boxes.
  FrameEncoding encoding{oDatums, oCompRules, oCollections, oCollectionModifiers, oModifiers};
  const FrameTextVocabulary vocabulary(set, {&texts[0], &texts[1], &texts[2]});
  // The boxes must be added in order, and the first one that cannot be encoded fails the whole
  // call before any text or frame is given out.
  for (const std::u16string& text : texts)
    if (!encoding.AddBox(ReadFrameText(vocabulary, text)))
      return E_FAIL;
  for (const std::u16string& text : texts)
    if (!text.empty())
      oUnicityTexts.Append(KVRUnicodeString(text));
  // Datums without a TTRS leave the frame null, and the call still succeeds.
  if (TTRS* frame = FrameTTRS(vocabulary, texts, nullptr)) {
    *oFrame = static_cast<KVRITTRS*>(frame);
    (*oFrame)->AddRef();
  }
  return S_OK;
}

// Unlike AnalyseTexts, it does not check the grammar of the texts: labels that name no datum are
// passed over and the frame is made from the rest. A set whose document has a TTRS container is
// required, but a null frame is not a failure.
HRESULT DatumReferenceAnalyser::ComputeFrameTTRS(const char16_t* iText1, const char16_t* iText2,
                                                 const char16_t* iText3, IUnknown** oObject,
                                                 KVRTPSDatumReferenceRecord** oRecord,
                                                 IUnknown** oFrame,
                                                 KVRListValKVRBaseUnknown_var& ioCompartments) {
  if (!oObject || !oRecord || !oFrame)
    return E_INVALIDARG;
  *oObject = nullptr;
  *oRecord = nullptr;
  *oFrame = nullptr;
  if (FaultPlan::IsFailing(FaultPoint::AnalyserTexts))
    return E_FAIL;
  AnnotationSet* set = Set();
  if (!set || !TTRSContainer::Of(set->GetDocument()))
    return E_FAIL;
  // A null text counts as an empty box.
  const std::u16string texts[3] = {iText1 ? iText1 : u"", iText2 ? iText2 : u"",
                                   iText3 ? iText3 : u""};
  // The vocabulary is a temporary that lives until the call returns; the compartments are appended
  // to the caller's list on the way.
  TTRS* frame =
      FrameTTRS(FrameTextVocabulary(set, {&texts[0], &texts[1], &texts[2]}), texts, &ioCompartments);
  *oObject = static_cast<KVRITPSDatumReferenceAnalyser*>(this);
  (*oObject)->AddRef();
  *oRecord = new KVRTPSDatumReferenceRecord;
  if (frame) {
    *oFrame = static_cast<KVRITTRS*>(frame);
    (*oFrame)->AddRef();
  }
  return S_OK;
}

HRESULT TTRSFromSelection::GetTTRSFromSelection(KVRSO* iSelection, KVRITTRS** oTTRS, int iKind,
                                                KVRBaseUnknown* iRoot, int iFirst, int iSecond,
                                                int iThird) {
  if (!oTTRS)
    return E_INVALIDARG;
  *oTTRS = nullptr;
  // The kind, the root and the three numbers are only logged; the selection alone decides the
  // result.
  CallLog::Record("GetTTRSFromSelection " + std::to_string(iSelection ? iSelection->GetSize() : 0) +
                  " " + std::to_string(iKind) + " " + DescribeObject(iRoot) + " " +
                  std::to_string(iFirst) + " " + std::to_string(iSecond) + " " +
                  std::to_string(iThird));
  if (!iSelection)
    return E_FAIL;
  std::vector<RGE*> rges;
  TTRSContainer* container = nullptr;
  // Entries that are not paths, or whose leaf leads to no TTRS container, are skipped. The first
  // container found fixes the one used, and leaves of other containers are left out.
  for (int i = 0; i < iSelection->GetSize(); ++i) {
    auto* path = dynamic_cast<KVRPathElement*>((*iSelection)[i]);
    if (!path)
      continue;
    path->InitToLeafElement();
    KVRBaseUnknown* leaf = path->NextFatherElement();
    auto* model = dynamic_cast<ModelObject*>(leaf ? leaf->GetImpl() : nullptr);
    auto* linkable = dynamic_cast<KVRILinkableObject*>(model);
    auto* document = linkable ? dynamic_cast<Document*>(linkable->GetLinkDocument()) : nullptr;
    TTRSContainer* own = TTRSContainer::Of(document);
    if (!own || (container && own != container))
      continue;
    container = own;
    // A face gets the RGE of the cell, any other leaf the RGE of a support.
    KVRFace_var face(leaf);
    RGE* rge = face ? own->RGEOf(face.get()) : own->RGEOfSupport(leaf);
    if (rge)
      rges.push_back(rge);
  }
  if (!container || rges.empty())
    return E_FAIL;
  // One RGE gives the TTRS on it; two or more are grouped in a new TTRS, in selection order.
  TTRS* ttrs = rges.size() == 1 ? container->TTRSOn(rges.front()) : container->NewTTRS(rges);
  if (!ttrs)
    return E_FAIL;
  *oTTRS = ttrs;
  // The reference added here belongs to the caller.
  ttrs->AddRef();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::DatumReferenceAnalyser;
using kvrhost::TTRSFromSelection;
KVR_IMPLEMENT_CLASS(DatumReferenceAnalyser, Implementation, "KVRTPSDatumReferenceAnalyser")
KVR_IMPLEMENT_CLASS(TTRSFromSelection, Implementation, "KVRQDMTTRSFromSelection")
