// What a compartment text refers to: its identifiers and the datums behind them, its datum
// references with their modifiers, the datum-feature text a token belongs to, pattern
// identifiers written doubled, the situation features chosen for its situation modifiers; and
// the material condition of a datum in the legacy compartment model.
#include "drf/KVRTPSDRFServicesImpl.h"

#include "system/KVRAllocString.h"
#include "tolerancing/KVRITPSDatumSimple.h"

namespace {

// Turns the token list that the grammar cuts from a compartment text into identifiers, datum
// features, modifiers and objects. The public methods check the text, open the set for the call
// and pass it to an overload that works on raw UTF-16 text, so several readings can share one set.
// Datum-feature texts come from one backward walk over the tokens, used by the reference parser,
// the token query and the situation-feature lookup. Token positions are 0-based here, while the
// list classes count from 1. The material condition alone is read from the stored box lists
// instead of a text.
bool IsModifier(const KVRTPSDRFToken& iToken) {
  return iToken.kind == KVRTPSDRFModifier;
}

// The datum-feature text that the token at iAt (0-based) belongs to: the identifier it is or
// follows, or the whole collection whose ")" it is or follows.
HRESULT DatumFeatureTextAt(const KVRTPSDRFTokens& iTokens, std::size_t iAt, std::u16string& oText) {
  oText.clear();
  if (iAt >= iTokens.size())
    return E_INVALIDARG;
  const int kind = iTokens[iAt].kind;
  if (kind != KVRTPSDRFModifier && kind != KVRTPSDRFIdentifier && kind != KVRTPSDRFRightParenthesis)
    return E_INVALIDARG;
  // Steps left over a run of modifiers to the token they qualify. With the tokens A, modifier,
  // modifier and iAt 2, owner goes 2, 1, 0 and stops on A. A run that reaches the start of the
  // text has no owner and fails.
  std::size_t owner = iAt;
  while (IsModifier(iTokens[owner])) {
    if (owner == 0)
      return E_FAIL;
    --owner;
  }
  // An owner of another kind, such as a separator before a modifier, leaves oText empty, which the
  // last line turns into E_FAIL.
  if (iTokens[owner].kind == KVRTPSDRFIdentifier) {
    oText = iTokens[owner].text;
  } else if (iTokens[owner].kind == KVRTPSDRFRightParenthesis) {
    // Back to the "(" that closes the count; without one, from the first token.
    std::size_t open = 0;
    // The count starts at 1 for the parenthesis at owner. For the tokens ( ( A ) ( B ) ) with
    // owner on the last one, the count runs 2, 1, 2, 1, 0, so open is the first token and not the
    // inner "(" before B.
    int count = 1;
    for (std::size_t k = owner; k-- > 0;) {
      if (iTokens[k].kind == KVRTPSDRFRightParenthesis)
        ++count;
      else if (iTokens[k].kind == KVRTPSDRFLeftParenthesis && --count == 0) {
        open = k;
        break;
      }
    }
    // The text includes both parentheses and whatever modifiers stand inside them, but not the
    // modifiers that follow the closing one.
    for (std::size_t k = open; k <= owner; ++k)
      oText += iTokens[k].text;
  }
  return oText.empty() ? E_FAIL : S_OK;
}

} // namespace

// Equal entries of the vocabulary have one length, and within a length the vocabulary keeps the
// first datum of the set first: that datum is the first one, in set order, that writes iText.
const KVRBaseUnknown_var* KVRTPSDRFObjectOfIdentifier(const KVRTPSDRFDatums& iDatums,
                                                      const std::u16string& iText) {
  for (const KVRTPSDRFDatum& datum : iDatums) {
    // A datum from a collection is compared by its collection text and never by its label. The
    // result points into iDatums, so it is good only while that container stays unchanged.
    if (datum.fromCollection) {
      const std::u16string& x = datum.collectionText;
      // An empty collection text would otherwise match an empty iText, or "()" through the
      // parenthesised form.
      if (x.empty())
        continue;
      // The size test must come first: x is not empty here, so iText has at least three characters
      // when front() and back() are read. With x "A-B", both "A-B" and "(A-B)" match, while
      // "((A-B))" has seven characters instead of five and does not.
      const bool parenthesised = iText.size() == x.size() + 2 && iText.front() == u'(' &&
                                 iText.back() == u')' && iText.compare(1, x.size(), x) == 0;
      if (iText == x || parenthesised)
        return &datum.object;
    } else if (datum.hasLabel && !datum.label.empty() && datum.label == iText) {
      return &datum.object;
    }
  }
  return nullptr;
}

HRESULT KVRTPSDRFServicesImpl::StoreBoxText(int iBox, const KVRUnicodeString& iText) {
  if (!IsBox(iBox))
    return E_INVALIDARG;
  _BoxTexts[BoxAt(iBox)] = iText;
  return S_OK;
}

HRESULT KVRTPSDRFServicesImpl::GetBoxText(int iBox, KVRUnicodeString& oText) {
  if (!IsBox(iBox))
    return E_INVALIDARG;
  oText = _BoxTexts[BoxAt(iBox)];
  return S_OK;
}

HRESULT KVRTPSDRFServicesImpl::ResolveIdentifiers(const KVRUnicodeString& iText,
                                                  KVRListValKVRUnicodeString& oIdentifiers,
                                                  KVRListValKVRUnicodeString& oModifiers,
                                                  KVRListValKVRUnicodeString& oUnrecognised,
                                                  KVRListValKVRBaseUnknown_var& oObjects) {
  // The set has to live until the other overload returns, because that overload works through a
  // reference to it.
  const CallScope set(*this);
  return ResolveIdentifiers(*set, iText.GetUnits(), oIdentifiers, oModifiers, oUnrecognised,
                            oObjects);
}

HRESULT KVRTPSDRFServicesImpl::ResolveIdentifiers(const SetGrammar& iSet,
                                                  const std::u16string& iText,
                                                  KVRListValKVRUnicodeString& oIdentifiers,
                                                  KVRListValKVRUnicodeString& oModifiers,
                                                  KVRListValKVRUnicodeString& oUnrecognised,
                                                  KVRListValKVRBaseUnknown_var& oObjects) {
  // The lists are emptied before the text is cut, so a failed cut leaves no results of an earlier
  // call in them.
  oIdentifiers.RemoveAll();
  oModifiers.RemoveAll();
  oUnrecognised.RemoveAll();
  oObjects.RemoveAll();
  // The tokens the grammar keeps: nothing below cuts another text.
  const KVRTPSDRFTokens* tokens = nullptr;
  const HRESULT hr = iSet.grammar.Tokenize(iText, tokens);
  // A success code other than S_OK goes on to fill the lists and is handed back at the end, so the
  // caller can tell it from a plain S_OK.
  if (FAILED(hr) || !tokens)
    return hr;
  for (const KVRTPSDRFToken& token : *tokens) {
    if (token.text.empty())
      continue;
    if (token.kind == KVRTPSDRFIdentifier) {
      oIdentifiers.Append(KVRUnicodeString(token.text));
      // An identifier with no datum adds nothing to oObjects, so the two lists need not have the
      // same length. For A, X, B with X unknown, B is third in oIdentifiers but second in
      // oObjects.
      if (const KVRBaseUnknown_var* object = KVRTPSDRFObjectOfIdentifier(iSet.datums, token.text))
        oObjects.Append(*object);
    } else if (token.kind == KVRTPSDRFModifier) {
      oModifiers.Append(KVRUnicodeString(token.text));
    } else if (token.kind == KVRTPSDRFUnrecognised) {
      oUnrecognised.Append(KVRUnicodeString(token.text));
    }
  }
  return hr;
}

HRESULT KVRTPSDRFServicesImpl::ParseDatumReferences(const KVRUnicodeString& iText,
                                                    KVRListValKVRUnicodeString& oDatumFeatures,
                                                    KVRListValKVRUnicodeString& oModifiers,
                                                    KVRRawCollint& oCollections,
                                                    KVRListValKVRBaseUnknown_var& oDatums) {
  if (iText.IsNull())
    return E_INVALIDARG;
  const CallScope set(*this);
  DatumReferences references;
  const HRESULT hr = ParseDatumReferences(*set, iText.GetUnits(), references);
  // The results are moved out whatever hr says, so a failure also replaces the caller's lists. A
  // null text is refused earlier and leaves them as they were.
  oDatumFeatures = std::move(references.datumFeatures);
  oModifiers = std::move(references.modifiers);
  oCollections = std::move(references.collections);
  oDatums = std::move(references.datums);
  return hr;
}

HRESULT KVRTPSDRFServicesImpl::ParseDatumReferences(const SetGrammar& iSet,
                                                    const std::u16string& iText,
                                                    DatumReferences& oReferences) {
  if (iText.empty())
    return E_INVALIDARG;
  // Clears what a reused structure may hold, since everything below appends.
  oReferences = DatumReferences();
  // The identifiers of the text in order, and the objects of those that have one, in order (as
  // ResolveIdentifiers lists them): a datum feature takes the object at the place of its first
  // identifier. They point into the tokens the grammar keeps and into the set's datums: nothing
  // below cuts another text.
  std::vector<const std::u16string*> identifiers;
  std::vector<const KVRBaseUnknown_var*> objects;
  const KVRTPSDRFTokens* cut = nullptr;
  if (SUCCEEDED(iSet.grammar.Tokenize(iText, cut)) && cut) {
    for (const KVRTPSDRFToken& token : *cut) {
      if (token.text.empty() || token.kind != KVRTPSDRFIdentifier)
        continue;
      identifiers.push_back(&token.text);
      if (const KVRBaseUnknown_var* object = KVRTPSDRFObjectOfIdentifier(iSet.datums, token.text))
        objects.push_back(object);
    }
  }
  const auto objectOf = [&](const std::u16string& iFeature) -> const KVRBaseUnknown_var* {
    // Looks for the first identifier with this text, so a datum named twice resolves through the
    // same place both times.
    for (std::size_t at = 0; at < identifiers.size(); ++at)
      if (*identifiers[at] == iFeature)
        return at < objects.size() ? objects[at] : nullptr;
    return nullptr;
  };
  // References are built from a cut that returns exactly S_OK, a stricter test than the one above;
  // with another success code the four lists stay empty.
  if (iSet.grammar.Tokenize(iText, cut) == S_OK && cut) {
    const KVRTPSDRFTokens& tokens = *cut;
    std::u16string datumFeature;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const int kind = tokens[i].kind;
      // A feature is recorded at an identifier or at a closing parenthesis. With the tokens "(",
      // "A", "-", "B", ")" this gives three entries in order: A and B marked 0, then "(A-B)"
      // marked 1.
      if (kind != KVRTPSDRFIdentifier && kind != KVRTPSDRFRightParenthesis)
        continue;
      // The result code can be ignored because the function clears its output first: a failure
      // shows as an empty text, never as the previous feature.
      DatumFeatureTextAt(tokens, i, datumFeature);
      if (datumFeature.empty())
        continue;
      std::u16string modifierText;
      // Joins the modifiers that directly follow the token; the first token of another kind ends
      // the run. A feature without modifiers still gets an entry, an empty text, to keep the lists
      // aligned.
      for (std::size_t m = i + 1; m < tokens.size() && IsModifier(tokens[m]); ++m)
        modifierText += tokens[m].text;
      oReferences.datumFeatures.Append(KVRUnicodeString(datumFeature));
      oReferences.modifiers.Append(KVRUnicodeString(std::move(modifierText)));
      if (kind == KVRTPSDRFIdentifier) {
        oReferences.collections.Append(0);
        if (const KVRBaseUnknown_var* object = objectOf(datumFeature))
          oReferences.datums.Append(*object);
      } else {
        oReferences.collections.Append(1);
        // A collection holds its place with a null handler, while an identifier without an object
        // adds no entry to datums at all.
        oReferences.datums.Append(KVRBaseUnknown_var());
      }
    }
  }
  return oReferences.Parallel() ? S_OK : E_FAIL;
}

HRESULT KVRTPSDRFServicesImpl::GetDatumFeatureTextAtToken(const KVRRawCollint& iKinds,
                                                          const KVRRawCollint& iIdentifications,
                                                          const KVRListValKVRUnicodeString& iTexts,
                                                          const int* iIndex,
                                                          KVRUnicodeString& oText) {
  oText = KVRUnicodeString();
  const int count = iKinds.Size();
  // The three lists describe the same tokens by position, so they must have equal, non-zero
  // lengths. The index counts from 1, and oText has already been cleared when it is refused.
  if (count == 0 || count != iIdentifications.Size() || count != iTexts.Size() || !iIndex ||
      *iIndex < 1 || *iIndex > count)
    return E_INVALIDARG;
  KVRTPSDRFTokens tokens(static_cast<std::size_t>(count));
  // Rebuilds the grammar's token form, moving from the lists' 1-based positions to 0-based ones;
  // the index is shifted the same way below.
  for (int t = 1; t <= count; ++t) {
    KVRTPSDRFToken& token = tokens[static_cast<std::size_t>(t - 1)];
    token.kind = iKinds[t];
    token.identification = iIdentifications[t];
    token.text = iTexts[t].GetUnits();
  }
  std::u16string text;
  const HRESULT hr = DatumFeatureTextAt(tokens, static_cast<std::size_t>(*iIndex - 1), text);
  oText = KVRUnicodeString(std::move(text));
  return hr;
}

HRESULT KVRTPSDRFServicesImpl::ReducePatternIdentifiers(const KVRUnicodeString& iText,
                                                        KVRUnicodeString& oText) {
  if (iText.IsNull())
    return E_INVALIDARG;
  const CallScope set(*this);
  return ReducePatternIdentifiers(*set, iText.GetUnits(), oText);
}

HRESULT KVRTPSDRFServicesImpl::ReducePatternIdentifiers(const SetGrammar& iSet,
                                                        const std::u16string& iText,
                                                        KVRUnicodeString& oText) {
  if (iText.empty())
    return E_INVALIDARG;
  oText = KVRUnicodeString();
  // The tokens the grammar keeps: nothing below cuts another text.
  const KVRTPSDRFTokens* tokens = nullptr;
  // A text that is not cut with a plain S_OK is refused, leaving oText empty, because it was
  // cleared just before.
  if (iSet.grammar.Tokenize(iText, tokens) != S_OK || !tokens)
    return E_FAIL;
  std::u16string reduced;
  for (const KVRTPSDRFToken& token : *tokens) {
    // Only collection identifiers can be shortened, and the search starts at the second character
    // so that a leading hyphen does not count. Other tokens are copied unchanged, keeping
    // separators and modifiers in place.
    const std::size_t hyphen =
        token.kind == KVRTPSDRFIdentifier && IsCollectionIdentifier(token.identification)
            ? token.text.find(u'-', 1)
            : std::u16string::npos;
    if (hyphen == std::u16string::npos) {
      reduced += token.text;
      continue;
    }
    // A datum from a pattern written doubled (E-E, (E-E)) stands for its identifier E.
    const std::size_t start = std::min(token.text.find_first_not_of(u'('), hyphen);
    if (start == hyphen)
      reduced += token.text;
    else
      reduced.append(token.text, start, hyphen - start);
  }
  oText = KVRUnicodeString(std::move(reduced));
  return S_OK;
}

HRESULT KVRTPSDRFServicesImpl::GetSituationFeaturesOfText(const KVRUnicodeString& iText,
                                                          unsigned int* iCompartment,
                                                          KVRListValKVRBaseUnknown_var& oFeatures) {
  if (iText.IsNull() || !iCompartment || *iCompartment > 3)
    return E_INVALIDARG;
  const CallScope set(*this);
  return GetSituationFeaturesOfText(*set, iText.GetUnits(), iCompartment, oFeatures);
}

HRESULT KVRTPSDRFServicesImpl::GetSituationFeaturesOfText(const SetGrammar& iSet,
                                                          const std::u16string& iText,
                                                          unsigned int* iCompartment,
                                                          KVRListValKVRBaseUnknown_var& oFeatures) {
  if (iText.empty() || !iCompartment || *iCompartment > 3)
    return E_INVALIDARG;
  // The lookup needs both the manager and ISO 5459 mode; without either one nothing is searched.
  if (!_SituationFeaturesManager || !IsISO5459Mode())
    return E_FAIL;
  KVRTPSDRFTokens tokens;
  if (iSet.grammar.Tokenize(iText, tokens) != S_OK)
    return E_FAIL;
  KVRListValKVRBaseUnknown_var found;
  std::u16string datumFeature;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const KVRTPSDRFToken& token = tokens[i];
    // The range test relies on the situation modifiers being numbered in one unbroken run from PT
    // to PL. A modifier added to that group must fall inside the run to be looked up.
    if (!IsModifier(token) || token.identification < KVRTPSDRFModifierPT ||
        token.identification > KVRTPSDRFModifierPL)
      continue;
    // A modifier with no datum feature before it is skipped and holds no place, unlike one whose
    // lookup fails.
    if (FAILED(DatumFeatureTextAt(tokens, i, datumFeature)))
      continue;
    // A lookup that fails still holds the modifier's place, with a null handler.
    KVRBaseUnknown_var feature;
    _SituationFeaturesManager->GetSituationFeature(KVRUnicodeString(datumFeature),
                                                   KVRUnicodeString(token.text), iCompartment,
                                                   feature.OutTyped());
    found.Append(feature);
  }
  if (found.Size() == 0)
    return E_FAIL;
  // The features are added after those the caller already has, and on failure oFeatures is left
  // untouched. A caller that wants just this compartment must empty the list first.
  oFeatures.Append(found);
  return S_OK;
}

HRESULT KVRTPSDRFServicesImpl::GetDatumMaterialCondition(KVRITPSDatumSimple* iDatum, int* oResult) {
  if (!iDatum || !oResult)
    return E_INVALIDARG;
  *oResult = 0;
  wchar_t* wide = nullptr;
  const HRESULT labelled = iDatum->GetLabel(&wide);
  KVRUnicodeString label;
  // The wide string is copied into label and then freed before the result is tested, so the
  // failing path does not leak it.
  if (wide)
    label.BuildFromWChar(wide);
  KVRFreeWideString(wide);
  // A datum whose label cannot be read is not an error: the caller gets S_OK and the condition 0.
  if (FAILED(labelled))
    return S_OK;
  for (std::size_t box = 0; box < _BoxIdentifiers.size(); ++box) {
    // Locate gives a 1-based position, with 0 for absent, and the same position then selects the
    // modifier.
    const int at = _BoxIdentifiers[box].Locate(label);
    if (at == 0)
      continue;
    // The modifier list may be shorter than the identifier list; a label past its end keeps the
    // condition 0.
    if (at <= _BoxModifiers[box].Size()) {
      // Stored code 1 gives 1, code 3 gives 2, and other codes give 0.
      const int code = _BoxModifiers[box][at];
      *oResult = code == 1 ? 1 : code == 3 ? 2 : 0;
    }
    // The first box that holds the label decides, even when it has no modifier for it; later boxes
    // are not consulted.
    break;
  }
  return S_OK;
}
