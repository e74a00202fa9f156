// The frame on its feature: the legacy form (codes, values, flags and masks per identifier and
// box, the identifiers coming from the texts of "FrameBoxBloc") and the ISO 5459:2011 form (the
// datums and four integer lists from which the compartment texts are rebuilt), both with the
// axis-system TTRS and the unicity texts.
#include "drf/KVRTPSDRFServicesImpl.h"

#include "feature/KVRIEarlyParameterBlocks.h"
#include "feature/KVRISpecAttrAccess.h"
#include "feature/KVRISpecObject.h"
#include "knowledge/KVRIVuyParm.h"
#include "system/KVRAllocString.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMProjectedExtension.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPSDatumFromCollection.h"
#include "tolerancing/KVRITPSDatumReferenceAnalyser.h"
#include "tolerancing/KVRITPSDatumSimple.h"
#include "tolerancing/KVRITPSReferenceFrame.h"
#include "tolerancing/KVRITPSSet.h"
#include "ttrs/KVRITTRSList.h"

#include <memory>
#include <vector>

namespace {

// Both the legacy reading and the ISO writing create the analyser from this number, so the same
// component splits the texts in either form.
constexpr int kTPSDatumReferenceAnalyser = 21;

// One attribute of the frame feature: its key when the feature declares and carries it.
class FrameAttribute {
public:
  // The access pointer is kept as a plain pointer, so the KVRISpecAttrAccess_var in the calling
  // method must outlive the FrameAttribute objects built on it.
  FrameAttribute(KVRISpecAttrAccess* iAccess, const char* iName) : _access(iAccess) {
    _key.Attach(iAccess->GetAttrKey(iName));
    // An undeclared attribute and one whose key the access rejects end up alike: the key is null,
    // the bool test fails and Count() gives 0.
    if (_key && !iAccess->IsValidKey(_key.get()))
      _key = nullptr;
  }
  explicit operator bool() const { return _key != nullptr; }
  KVRISpecAttrKey* Key() const { return _key.get(); }
  // A null key counts as an empty list. The index tests in Integer, Double and Boolean therefore
  // also keep a null key from reaching the access.
  int Count() const { return _key ? _access->GetListSize(_key.get()) : 0; }
  // The clear operation, and when it fails, removal of the entries from the last to the first.
  void Clear() const {
    // The key is used here without a test, so the attribute must have been tested before Clear or
    // StoreFeatures is called on it.
    if (SUCCEEDED(_access->ClearList(_key.get())))
      return;
    // Going from the end means that a removal cannot shift an entry that is still to be removed.
    for (int i = _access->GetListSize(_key.get()); i >= 1; --i)
      _access->RemoveAt(_key.get(), i);
  }
  // Entries read within the list only: a missing entry reads as 0.
  int Integer(int iIndex) const {
    return iIndex >= 1 && iIndex <= Count() ? _access->GetInteger(_key.get(), iIndex) : 0;
  }
  double Double(int iIndex) const {
    return iIndex >= 1 && iIndex <= Count() ? _access->GetDouble(_key.get(), iIndex) : 0.0;
  }
  KVRBoolean Boolean(int iIndex) const {
    return iIndex >= 1 && iIndex <= Count() && _access->GetBoolean(_key.get(), iIndex) ? 1 : 0;
  }
  KVRRawCollint Integers() const {
    KVRRawCollint values;
    if (!_key)
      return values;
    // The returned list belongs to the caller: the unique_ptr deletes it once its values have been
    // copied. A null list gives an empty result.
    std::unique_ptr<KVRRawCollint> list(_access->GetListInteger(_key.get()));
    if (list)
      values = *list;
    return values;
  }
  // Cleared, then entry i takes feature i; true when every one was stored.
  bool StoreFeatures(const KVRListValKVRBaseUnknown_var& iFeatures) const {
    // An item that is no spec object, or whose storing fails, does not stop the loop, and later
    // items keep their own index. With three features of which the second is null, entries 1 and 3
    // are stored, the count is 2 and the result is false. An empty list just clears the attribute
    // and returns true.
    Clear();
    int stored = 0;
    for (int i = 1; i <= iFeatures.Size(); ++i) {
      KVRISpecObject_var feature = iFeatures[i];
      if (feature && SUCCEEDED(_access->SetSpecObjectAt(_key.get(), feature.get(), i)))
        ++stored;
    }
    return stored == iFeatures.Size();
  }
  KVRListValKVRBaseUnknown_var Features() const {
    KVRListValKVRBaseUnknown_var features;
    if (_key)
      _access->GetListFeature(_key.get(), features);
    return features;
  }

private:
  KVRISpecAttrAccess* _access;
  KVRISpecAttrKey_var _key;
};

// The attribute access of the frame annotation, when it is a reference frame.
KVRISpecAttrAccess_var FrameAccess(const KVRITPS_var& iTPS) {
  // The reference-frame interface serves as a filter: an annotation without it yields a null
  // access, which callers test before building any FrameAttribute.
  KVRISpecAttrAccess_var access;
  KVRITPSReferenceFrame_var frame = iTPS;
  if (!frame)
    return access;
  access = MakeBaseUnknownVar(iTPS.get());
  return access;
}

// The label of a datum as the texts write it: its collection text for a datum from a
// collection (parenthesised with iCollection), else its label; empty without one.
KVRUnicodeString DatumLabelText(const KVRBaseUnknown_var& iDatum, KVRBoolean iCollection) {
  KVRUnicodeString text;
  KVRITPS_var annotation = iDatum;
  KVRITPSDatumSimple_var datum = iDatum;
  if (!annotation || !datum)
    return text;
  wchar_t* label = nullptr;
  if (SUCCEEDED(datum->GetLabel(&label)) && label)
    text.BuildFromWChar(label);
  KVRFreeWideString(label);
  if (text.IsNull())
    return text;
  // A datum without a label has already returned, so its collection text is never asked for.
  // ReadISOAttributes passes 1 as iCollection when the datum has modifiers of its own, so that
  // they apply to the parenthesised collection and not to its last label.
  if (KVRITPSDatumFromCollection_var collection = iDatum)
    collection->GetCollectionText(iCollection, text);
  return text;
}

// A new wide copy of the text, which the receiver frees with KVRFreeWideString; null when memory
// is short.
wchar_t* NewWideText(const KVRUnicodeString& iText) {
  const int length = iText.GetLengthInChar();
  wchar_t* text = KVRAllocWideString(length);
  if (text)
    iText.ConvertToWChar(text, length + 1);
  return text;
}

// These are the codes that StoredModifierText writes as [PT], [SL] and [PL]. ReadISOAttributes
// counts them to know how many stored situation features belong to each box.
bool IsSituationCode(int iCode) {
  return iCode >= 10 && iCode <= 12;
}

} // namespace

// Turns one stored code into the text shown after a label or a closing parenthesis. An unlisted
// code gives an empty text, so it disappears from the rebuilt compartment without making the
// reading fail. The terminators 0 and -1 do not get here, because readGroup stops on values below
// 1.
KVRUnicodeString KVRTPSDRFServicesImpl::StoredModifierText(int iCode,
                                                           const KVRBaseUnknown_var& iDatum) {
  switch (iCode) {
  case 1:
    return KVRUnicodeString(u"(M)");
  case 3:
    return KVRUnicodeString(u"(L)");
  case 6:
  case 8: {
    // The datum's projected text, when it carries "(P)", stands for the whole modifier.
    if (KVRIQDMProjectedExtension_var extension = iDatum) {
      KVRUnicodeString text;
      extension->GetText(1, nullptr, text);
      if (text.SearchSubString(KVRUnicodeString(u"(P)")) >= 0)
        return text;
    }
    // Used when the datum has no projected extension and also when its extension text lacks "(P)".
    return KVRUnicodeString(u"(P)");
  }
  case 7:
    return KVRUnicodeString(u"[DV]");
  case 9:
    return KVRUnicodeString(u"[CF]");
  case 10:
    return KVRUnicodeString(u"[PT]");
  case 11:
    return KVRUnicodeString(u"[SL]");
  case 12:
    return KVRUnicodeString(u"[PL]");
  case 13:
    return KVRUnicodeString(u"><");
  default:
    return KVRUnicodeString();
  }
}

// Loads the stored form that matches the current mode. A failed ISO reading is not reported: the
// texts start empty and are filled once the stored lists have passed their checks, so a failure
// empties the three boxes and still returns S_OK.
HRESULT KVRTPSDRFServicesImpl::ReadDRFAttributes() {
  if (IsISO5459Mode()) {
    KVRUnicodeString texts[3];
    ReadISOAttributes(texts);
    for (std::size_t box = 0; box < 3; ++box)
      _BoxTexts[box] = texts[box];
    return S_OK;
  }
  ReadLegacyAttributes();
  return S_OK;
}

// The last argument asks the ISO writing to store the situation features as well. The outcome of
// either writing is dropped, so S_OK does not prove that the attributes were stored.
HRESULT KVRTPSDRFServicesImpl::WriteDRFAttributes() {
  if (IsISO5459Mode()) {
    WriteISOAttributes(_BoxTexts[0], _BoxTexts[1], _BoxTexts[2], 1);
    return S_OK;
  }
  WriteLegacyAttributes();
  return S_OK;
}

// On success the caller owns the text and frees it with KVRFreeWideString. The early failures
// leave *oText untouched, so the caller must set it to null beforehand if it frees the pointer
// whatever the result.
HRESULT KVRTPSDRFServicesImpl::ReadFrameBoxText(int iBox, wchar_t** oText) {
  if (!oText)
    return E_INVALIDARG;
  KVRIEarlySpec_var early = MakeBaseUnknownVar(_TPS.get());
  if (!early)
    return E_FAIL;
  KVRIVuyParm_var parameter;
  if (FAILED(early->GetBlockParameter("FrameBoxBloc", iBox, parameter.OutTyped())) || !parameter)
    return E_FAIL;
  KVRUnicodeString text;
  if (FAILED(parameter->GetTextValue(text)))
    return E_FAIL;
  *oText = NewWideText(text);
  return *oText ? S_OK : E_FAIL;
}

// Each attribute is handled on its own: one that the feature does not carry is skipped and the
// others are still written.
void KVRTPSDRFServicesImpl::WriteLegacyAttributes() {
  KVRISpecAttrAccess_var access = FrameAccess(_TPS);
  if (!_TPS || !access)
    return;
  const FrameAttribute modifier(access, "Modifier"), boundary(access, "BoundaryValue"),
      translation(access, "DatumTranslation"), freedom(access, "DegreesOfFreedom"),
      axisSystem(access, "AxisSystem"), unicity(access, "DRFUnicityTexts"),
      freeState(access, "FreeState");
  // The codes of the three boxes are joined into one list with no mark between boxes. Codes {1, 0}
  // in box 1 and {3} in box 2 are stored as 1, 0, 3, and the reading finds the limits again from
  // the number of identifiers in each box. The boundary values below follow the same layout and
  // must keep the same count.
  if (modifier) {
    KVRRawCollint codes;
    for (const KVRRawCollint& box : _BoxModifiers)
      codes.Append(box);
    access->SetListInteger(modifier.Key(), codes);
  }
  if (boundary) {
    std::vector<double> values;
    for (const KVRRawColldouble& box : _BoxBoundaryValues)
      for (int i = 1; i <= box.Size(); ++i)
        values.push_back(box[i]);
    access->SetListDouble(boundary.Key(), values);
  }
  for (int box = 1; box <= 3; ++box) {
    if (translation)
      access->SetBooleanAt(translation.Key(), box, _BoxTranslation[BoxAt(box)]);
  }
  for (int box = 1; box <= 3; ++box) {
    if (freeState)
      access->SetBooleanAt(freeState.Key(), box, _BoxFreeState[BoxAt(box)]);
  }
  // One mask per box, zero masks included, so that entry number and box number agree when the
  // reading asks for Integer(box).
  if (freedom) {
    KVRRawCollint masks;
    for (unsigned int mask : _BoxDOFMask)
      masks.Append(static_cast<int>(mask));
    access->SetListInteger(freedom.Key(), masks);
  }
  // Without a TTRS the stored link is left as it is, not erased.
  if (axisSystem && _ReferenceFrameTTRS)
    access->SetSpecObjectAt(axisSystem.Key(), _ReferenceFrameTTRS.get(), 0);
  if (unicity) {
    KVRUnicodeString texts[3];
    GetLegacyBoxDisplayTexts(texts[0], texts[1], texts[2], nullptr, 0, 1, 0, 1);
    // Empty boxes are left out, so a position in this list is not a box number: a text in box 2
    // alone becomes entry 1.
    KVRListValKVRUnicodeString nonEmpty;
    for (const KVRUnicodeString& text : texts)
      if (!text.IsNull())
        nonEmpty.Append(text);
    // An emptied frame keeps the unicity texts it had.
    if (nonEmpty.Size() != 0) {
      access->ClearList(unicity.Key());
      access->SetListString(unicity.Key(), nonEmpty);
    }
  }
  LinkAxisSystemTTRS();
}

// Rebuilds the boxes in a fixed order: reset, then identifiers, then codes and values. The
// identifiers must come first because their number per box decides how the flat lists are shared
// out.
void KVRTPSDRFServicesImpl::ReadLegacyAttributes() {
  if (!_TPS)
    return;
  // Done before the frame test, so an annotation that is no reference frame leaves the boxes empty
  // instead of keeping earlier content.
  ResetBoxes();
  KVRITPSReferenceFrame_var frame = _TPS;
  if (!frame)
    return;
  wchar_t* texts[3] = {nullptr, nullptr, nullptr};
  bool all = true;
  // The read stands before "&& all" so that it is still made after an earlier box has failed. One
  // failure is enough to leave the identifiers of all three boxes empty.
  for (int box = 1; box <= 3; ++box)
    all = SUCCEEDED(ReadFrameBoxText(box, &texts[box - 1])) && all;
  if (all) {
    if (!_TPSList)
      CollectSetDatums();
    KVRITPSDatumReferenceAnalyser_var analyser;
    if (SUCCEEDED(KVRTPSInstantiateComponent(kTPSDatumReferenceAnalyser, analyser.Out())) &&
        analyser) {
      analyser->SetAnnotation(_TPS.get());
      for (int box = 1; box <= 3; ++box) {
        KVRUnicodeString text;
        text.BuildFromWChar(texts[box - 1]);
        analyser->SplitIdentifiers(text, _BoxIdentifiers[BoxAt(box)]);
      }
    }
  }
  // Outside the test on all, because a partly failed reading may still have returned some texts.
  for (wchar_t* text : texts)
    KVRFreeWideString(text);
  KVRISpecAttrAccess_var access = MakeBaseUnknownVar(_TPS.get());
  if (!access)
    return;
  const FrameAttribute modifier(access, "Modifier"), boundary(access, "BoundaryValue"),
      translation(access, "DatumTranslation"), freedom(access, "DegreesOfFreedom"),
      freeState(access, "FreeState");
  const int modifiers = modifier.Count(), values = boundary.Count();
  // Called ahead of the count test, so the axis system is read even when the lists below are
  // rejected.
  ReadAxisSystemAttribute();
  // Codes and values go in pairs, so unequal counts make both lists unusable and the defaults
  // below apply. FreeState is not part of the test: when it is absent, the rest is still read and
  // the flag stays as the reset left it.
  if (modifiers == values && modifiers != 0 && translation.Count() != 0 && freedom.Count() != 0) {
    // Entry k of the codes and values belongs to the k-th identifier across the boxes; a list
    // shorter than the identifiers reads its missing entries as 0.
    int k = 1;
    for (int box = 1; box <= 3; ++box) {
      const std::size_t at = BoxAt(box);
      // k is not reset between boxes. With two identifiers in box 1 and one in box 2, box 1 takes
      // entries 1 and 2 and box 2 takes entry 3; if two codes are stored, that third one reads as
      // 0.
      for (int i = 1; i <= _BoxIdentifiers[at].Size(); ++i, ++k) {
        _BoxModifiers[at].Append(modifier.Integer(k));
        _BoxBoundaryValues[at].Append(boundary.Double(k));
      }
      _BoxTranslation[at] = translation.Boolean(box);
      _BoxDOFMask[at] = static_cast<unsigned int>(freedom.Integer(box));
      if (freeState.Count() != 0)
        _BoxFreeState[at] = freeState.Boolean(box);
    }
    return;
  }
  // Each identifier still receives a code 0 and a value 0.0, which keeps the identifier, modifier
  // and boundary lists of a box at the same length.
  for (std::size_t at = 0; at < 3; ++at) {
    for (int i = 1; i <= _BoxIdentifiers[at].Size(); ++i) {
      _BoxModifiers[at].Append(0);
      _BoxBoundaryValues[at].Append(0.0);
    }
    _BoxTranslation[at] = 0;
    _BoxDOFMask[at] = 0;
    _BoxFreeState[at] = 0;
  }
}

// Analyses the three texts first and touches the attributes only once that has succeeded, so a
// failed analysis leaves the stored frame as it was.
HRESULT KVRTPSDRFServicesImpl::WriteISOAttributes(const KVRUnicodeString& iText1,
                                                  const KVRUnicodeString& iText2,
                                                  const KVRUnicodeString& iText3,
                                                  KVRBoolean iSituationFeatures) {
  KVRITPSReferenceFrame_var frame = _TPS;
  if (!_TPS || !frame)
    return E_FAIL;
  KVRITPSDatumReferenceAnalyser_var analyser;
  if (FAILED(KVRTPSInstantiateComponent(kTPSDatumReferenceAnalyser, analyser.Out())) || !analyser)
    return E_FAIL;
  KVRITPSSet_var owner;
  // The context is optional: an annotation without a set, or a set without a root object, is still
  // analysed.
  if (SUCCEEDED(_TPS->GetSet(owner.OutTyped())) && owner) {
    KVRIQDMSet_var set = owner;
    KVRBaseUnknown_var context;
    if (set && SUCCEEDED(set->GetRootObject(context.OutTyped())))
      analyser->SetContext(context.get());
  }
  analyser->SetAnnotation(_TPS.get());
  KVRListValKVRBaseUnknown_var datums;
  KVRRawCollint compRules, collections, collectionModifiers, modifiers;
  KVRListValKVRUnicodeString unicity;
  IUnknown* frameTTRS = nullptr;
  const HRESULT analysed =
      analyser->AnalyseTexts(iText1, iText2, iText3, datums, compRules, collections,
                             collectionModifiers, modifiers, unicity, &frameTTRS, 0);
  // The analyser hands over a reference that must be released here. The smart pointer takes its
  // own hold first, and this happens before the result is tested so that a failed analysis cannot
  // leak the object.
  KVRITTRS_var ttrs;
  if (frameTTRS) {
    ttrs = MakeBaseUnknownVar(frameTTRS);
    frameTTRS->Release();
  }
  if (FAILED(analysed))
    return E_FAIL;
  KVRISpecAttrAccess_var access = MakeBaseUnknownVar(_TPS.get());
  if (!access)
    return E_FAIL;
  // Becomes S_OK only when the datums are stored in full, and goes back to E_FAIL if the situation
  // features are then not all stored. The integer lists, the unicity texts and the links do not
  // influence it.
  HRESULT result = E_FAIL;
  const FrameAttribute datumsAttribute(access, "Datums"), rules(access, "CompRules"),
      collectionsAttribute(access, "Collections"),
      collectionModifiersAttribute(access, "CollectionModifiers"),
      modifierAttribute(access, "Modifier"), unicityAttribute(access, "DRFUnicityTexts"),
      situation(access, "SituationFeatures"), axisSystem(access, "AxisSystem");
  if (datumsAttribute && datumsAttribute.StoreFeatures(datums))
    result = S_OK;
  const std::pair<const FrameAttribute*, const KVRRawCollint*> lists[] = {
      {&rules, &compRules},
      {&collectionsAttribute, &collections},
      {&collectionModifiersAttribute, &collectionModifiers},
      {&modifierAttribute, &modifiers}};
  for (const auto& [attribute, values] : lists) {
    if (!*attribute)
      continue;
    attribute->Clear();
    access->SetListInteger(attribute->Key(), *values);
  }
  if (unicityAttribute) {
    unicityAttribute.Clear();
    access->SetListString(unicityAttribute.Key(), unicity);
  }
  if (situation && iSituationFeatures) {
    // One reading of the set serves the three compartments.
    const CallScope set(*this, CallScope::Texts);
    KVRListValKVRBaseUnknown_var features;
    const KVRUnicodeString* texts[3] = {&iText1, &iText2, &iText3};
    // The boxes feed one common list in the order 1, 2, 3. ReadISOAttributes relies on that order
    // when it deals the features out again by counting situation codes.
    for (unsigned int box = 1; box <= 3; ++box)
      if (!texts[box - 1]->IsNull())
        GetSituationFeaturesOfText(*texts[box - 1], &box, features);
    // With no situation feature in the texts the list is empty, and this call clears what was
    // stored before.
    if (!situation.StoreFeatures(features))
      result = E_FAIL;
  }
  if (axisSystem && _ReferenceFrameTTRS)
    access->SetSpecObjectAt(axisSystem.Key(), _ReferenceFrameTTRS.get(), 0);
  LinkAxisSystemTTRS();
  // The frame annotation points at the TTRS of its datums.
  KVRITTRSList_var frameList;
  if (SUCCEEDED(KVRCreateKVRITTRSList(frameList.OutTyped())) && frameList) {
    // Without a TTRS the annotation is given an empty list.
    if (ttrs)
      frameList->Add(0, ttrs.get());
    _TPS->SetTTRS(frameList.get());
  }
  return result;
}

// Relates the axis-system TTRS to the first TTRS of the annotation, and does nothing when either
// is absent. This list counts from 0, unlike the value lists of this code, which count from 1.
void KVRTPSDRFServicesImpl::LinkAxisSystemTTRS() {
  if (!_TPS || !_AxisSystemTTRS)
    return;
  KVRITTRSList_var list;
  if (FAILED(_TPS->GetTTRS(list.OutTyped())) || !list || list->Size() == 0)
    return;
  KVRITTRS_var first = list->At(0);
  if (first)
    _AxisSystemTTRS->AddRelatedTTRS(first.get());
}

// Rebuilds the compartment texts from the datums and the four integer lists. The lists are checked
// against each other before any text is built, and a mismatch returns E_FAIL with three empty
// texts. Trouble with the situation features does not fail the reading.
HRESULT KVRTPSDRFServicesImpl::ReadISOAttributes(KVRUnicodeString oTexts[3]) {
  if (!_TPS)
    return E_FAIL;
  for (int box = 0; box < 3; ++box)
    oTexts[box] = KVRUnicodeString();
  KVRISpecAttrAccess_var access = FrameAccess(_TPS);
  if (!access)
    return E_FAIL;
  const FrameAttribute datumsAttribute(access, "Datums"), rules(access, "CompRules"),
      collectionsAttribute(access, "Collections"),
      collectionModifiersAttribute(access, "CollectionModifiers"),
      modifierAttribute(access, "Modifier"), situation(access, "SituationFeatures");
  const KVRListValKVRBaseUnknown_var datums = datumsAttribute.Features();
  KVRListValKVRBaseUnknown_var features = situation.Features();
  const KVRRawCollint compRules = rules.Integers(), collections = collectionsAttribute.Integers(),
                      collectionModifiers = collectionModifiersAttribute.Integers(),
                      modifiers = modifierAttribute.Integers();
  // The four lists must describe the N datums: N-1 separators, N collection entries, one group
  // of modifiers per datum and one per closing parenthesis.
  const int n = datums.Size(), r = compRules.Size(), k = collections.Size();
  // A positive collection entry is the number of ")" after its datum, a negative one the number of
  // "(" before it. The sums are 64-bit so that large stored values cannot overflow them.
  long long p = 0, opened = 0;
  for (int i = 1; i <= k; ++i) {
    if (collections[i] > 0)
      p += collections[i];
    else
      opened -= collections[i];
  }
  // Counts groups of codes, each ended by 0 or, with iMinusEnds, by -1; a last group without
  // terminator counts too. For example {1, 0, 3} holds two groups and {1, 0} holds one.
  auto groups = [](const KVRRawCollint& iList, bool iMinusEnds) {
    int count = 0;
    for (int i = 1; i <= iList.Size(); ++i)
      if (iList[i] == 0 || (iMinusEnds && iList[i] == -1))
        ++count;
    const int last = iList.Size() != 0 ? iList[iList.Size()] : 0;
    if (iList.Size() != 0 && last != 0 && !(iMinusEnds && last == -1))
      ++count;
    return count;
  };
  const int q = groups(collectionModifiers, true);
  // A "Modifier" group may end with -1 except at the end: a last -1 counts one group too many.
  int m = groups(modifiers, true);
  // For {0, -1} the lambda finds two groups and this makes it three, so a frame with two datums is
  // refused.
  if (modifiers.Size() != 0 && modifiers[modifiers.Size()] == -1)
    ++m;
  // More "(" than ")" is no text the analysis writes; it would only make an unbounded prefix.
  if (n != r + 1 || q != p || m != n || k != n || opened > p)
    return E_FAIL;
  std::u16string texts[3];
  // Number of situation codes met in each box, filled by readGroup while the texts are built.
  int counters[3] = {0, 0, 0};
  int box = 1;
  int modifierAt = 1, collectionModifierAt = 1;
  // Reads one group of codes into text; situation codes count for the box.
  auto readGroup = [&](const KVRRawCollint& iCodes, int& ioAt, const KVRBaseUnknown_var& iDatum,
                       std::u16string& oText) {
    // True as soon as one code is read, even if that code has no text. The index is left after the
    // terminator, ready for the next group; an index already past the end reads as an empty group.
    bool any = false;
    for (; ioAt <= iCodes.Size() && iCodes[ioAt] >= 1; ++ioAt) {
      any = true;
      oText += StoredModifierText(iCodes[ioAt], iDatum).GetUnits();
      if (IsSituationCode(iCodes[ioAt]) && box <= 3)
        ++counters[box - 1];
    }
    ++ioAt; // the terminator
    return any;
  };
  // Example: datums A, B, C with rules {2, 1}, collections {-1, 1, 0}, collection modifiers {1, 0}
  // and modifiers {0, 0, 0}. A gives "(A" and rule 2 adds "-"; B gives "B)" followed by its group
  // "(M)"; rule 1 moves to the next box, which receives "C". The texts are "(A-B)(M)" and "C".
  for (int i = 1; i <= n; ++i) {
    std::u16string modifierText;
    const bool modified = readGroup(modifiers, modifierAt, datums[i], modifierText);
    const std::u16string label = DatumLabelText(datums[i], modified ? 1 : 0).GetUnits();
    std::u16string prefix, suffix;
    if (collections[i] < 0)
      prefix.assign(static_cast<std::size_t>(-collections[i]), u'(');
    // Each ")" takes the next group of collection modifiers, which is why the number of groups had
    // to equal the number of closing parentheses. A negative entry does not enter the loop.
    for (int c = 0; c < collections[i]; ++c) {
      suffix += u')';
      readGroup(collectionModifiers, collectionModifierAt, datums[i], suffix);
    }
    // Groups beyond the third compartment are not shown.
    if (box <= 3)
      texts[box - 1] += prefix + label + modifierText + suffix;
    if (i <= r) {
      // The value 2 joins two datums within a box; any other value starts the next box.
      if (compRules[i] == 2) {
        if (box <= 3)
          texts[box - 1] += u'-';
      } else {
        ++box;
      }
    }
  }
  for (int b = 0; b < 3; ++b)
    oTexts[b] = KVRUnicodeString(texts[b]);
  // The situation features go to the boxes in order, as many as each box's modifiers call for.
  if (features.Size() == counters[0] + counters[1] + counters[2]) {
    // One reading of the set serves the registrations of the three compartments.
    const CallScope set(*this, CallScope::Texts);
    // Runs on across the boxes: with counters 2, 0, 1 box 1 takes features 1 and 2, and box 3
    // takes feature 3. If the totals differ, no feature is registered, since there would be no
    // telling which box it belongs to, and the texts are returned all the same.
    int next = 1;
    for (int b = 1; b <= 3; ++b) {
      KVRListValKVRBaseUnknown_var ofBox;
      for (int c = 0; c < counters[b - 1]; ++c)
        ofBox.Append(features[next++]);
      if (ofBox.Size() != 0)
        RegisterSituationFeatures(b, oTexts[b - 1], ofBox);
    }
  }
  return S_OK;
}

// Pairs the features with the situation modifiers of one compartment text and hands each pair to
// the manager. The features are consumed from ioFeatures; when the text or the counts do not fit,
// it returns before registering anything and leaves the list as it was.
HRESULT KVRTPSDRFServicesImpl::RegisterSituationFeatures(int iBox, const KVRUnicodeString& iText,
                                                         KVRListValKVRBaseUnknown_var& ioFeatures) {
  if (iText.IsNull() || iBox > 3)
    return E_INVALIDARG;
  if (!_SituationFeaturesManager)
    return E_FAIL;
  KVRRawCollint kinds, identifications;
  KVRListValKVRUnicodeString tokens;
  if (FAILED(TokenizeText(iText, kinds, identifications, tokens)) ||
      kinds.Size() != identifications.Size() || kinds.Size() != tokens.Size())
    return E_INVALIDARG;
  std::vector<int> situationTokens;
  // The range test needs the PT, SL and PL identifications to stay next to each other, with PT
  // lowest and PL highest.
  for (int t = 1; t <= kinds.Size(); ++t)
    if (kinds[t] == KVRTPSDRFModifier && identifications[t] >= KVRTPSDRFModifierPT &&
        identifications[t] <= KVRTPSDRFModifierPL)
      situationTokens.push_back(t);
  if (static_cast<int>(situationTokens.size()) != ioFeatures.Size())
    return E_INVALIDARG;
  HRESULT result = S_OK;
  unsigned int box = static_cast<unsigned int>(iBox);
  // Tokens and features are both taken from the end, so the last modifier gets the last feature
  // and removing it does not move the others. A refused feature is removed as well and the loop
  // goes on; the failure shows in the final result.
  for (auto t = situationTokens.rbegin(); t != situationTokens.rend() && ioFeatures.Size() != 0;
       ++t) {
    KVRUnicodeString datumFeature;
    const int at = *t;
    GetDatumFeatureTextAtToken(kinds, identifications, tokens, &at, datumFeature);
    if (FAILED(_SituationFeaturesManager->AddSituationFeature(
            datumFeature, tokens[at], &box, ioFeatures[ioFeatures.Size()].get())))
      result = E_FAIL;
    ioFeatures.RemovePosition(ioFeatures.Size());
  }
  return result;
}

// Takes new texts into the boxes, stores them on the current annotation, then passes them to
// iFrame. Once iFrame is not null the answer is S_OK, whatever the storing or the frame returned.
HRESULT KVRTPSDRFServicesImpl::UpdateDRFFromTexts(KVRBaseUnknown* iFrame,
                                                  const KVRUnicodeString& iText1,
                                                  const KVRUnicodeString& iText2,
                                                  const KVRUnicodeString& iText3) {
  if (!iFrame)
    return E_INVALIDARG;
  const KVRUnicodeString* texts[3] = {&iText1, &iText2, &iText3};
  // An empty text does not clear its box: the box keeps the text it had.
  for (int box = 1; box <= 3; ++box)
    if (!texts[box - 1]->IsNull())
      SetBoxText(box, *texts[box - 1]);
  WriteDRFAttributes();
  KVRITPSReferenceFrame_var frame = iFrame;
  if (!frame)
    return S_OK;
  wchar_t* wide[3] = {NewWideText(iText1), NewWideText(iText2), NewWideText(iText3)};
  wchar_t* answer = nullptr;
  frame->SetBoxTexts(wide[0], wide[1], wide[2], &answer);
  // The frame allocates the answer and leaves it to the caller, who has no use for it here. The
  // three input texts also remain this method's own and are freed after the call.
  KVRFreeWideString(answer);
  for (wchar_t* text : wide)
    KVRFreeWideString(text);
  return S_OK;
}
