/*
 * Binds a datum reference frame component to an annotation, analyses compartment texts against the
 * datums of that annotation's set, and exposes the result through an interface. InitWithTPS comes
 * first: it stores the annotation in _TPS, from which the factories, the number format manager and
 * the datums are reached. Text operations open a CallScope, which reads the datums into one
 * grammar, shares it through _callSet with nested steps, and returns the datum list to
 * _datumStorage when it ends. The grammar works on UTF-16 strings, so host strings are converted
 * on the way in and out. The tie class at the bottom passes interface calls on to the
 * implementation.
 */
#include "drf/KVRTPSDRFServicesImpl.h"

#include "feature/KVRILinkableObject.h"
#include "feature/KVRIPrtContainer.h"
#include "feature/KVRISpecObject.h"
#include "feature/KVRInit.h"
#include "om/KVRObject.h"
#include "om/KVRRegistration.h"
#include "services/KVRIQDMServices.h"
#include "system/KVRTPSPurify.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMDatumSimple.h"
#include "tolerancing/KVRITPSSet.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kQDMGeneralServices = 56;
constexpr int kTPSTTRSServicesK2 = 17;
constexpr int kQDMComponent66 = 66;

// Returns a reference into iText, not a copy, so the host string must outlive every use of the
// result.
const std::u16string& Units(const KVRUnicodeString& iText) {
  return iText.GetUnits();
}

// Splits the tokens into three parallel lists, where entry t of each describes the same token. The
// lists are emptied first, so an empty token list gives three empty lists rather than leaving old
// entries behind.
void FillTokenLists(const KVRTPSDRFTokens& iTokens, KVRRawCollint& oKinds,
                    KVRRawCollint& oIdentifications, KVRListValKVRUnicodeString& oTexts) {
  oKinds.RemoveAll();
  oIdentifications.RemoveAll();
  oTexts.RemoveAll();
  for (const KVRTPSDRFToken& token : iTokens) {
    oKinds.Append(token.kind);
    oIdentifications.Append(token.identification);
    oTexts.Append(KVRUnicodeString(token.text));
  }
}

// A text output of a grammar step, written back only where the step writes it.
HRESULT WithTextOutput(const KVRUnicodeString& iText, KVRUnicodeString& oText,
                       HRESULT (*iStep)(const KVRTPSDRFTextGrammar&, const std::u16string&,
                                        std::u16string&),
                       const KVRTPSDRFTextGrammar& iGrammar) {
  // Starting from the current output means a step that writes nothing leaves oText with its old
  // value. The separate copy also lets iText and oText be the same object, as SituationFeatureKey
  // passes them: the step reads the input while it writes elsewhere.
  std::u16string out = Units(oText);
  const HRESULT hr = iStep(iGrammar, Units(iText), out);
  oText = KVRUnicodeString(std::move(out));
  return hr;
}

// Gives the member function the plain function-pointer shape that WithTextOutput takes. It is
// named, unlike the lambdas of the other steps, because both NormalizeText and SituationFeatureKey
// use it.
HRESULT NormalizeWith(const KVRTPSDRFTextGrammar& iGrammar, const std::u16string& iText,
                      std::u16string& oText) {
  return iGrammar.NormalizeText(iText, oText);
}

} // namespace

KVRTPSDRFServicesImpl::KVRTPSDRFServicesImpl() {
  // The push is paired with the pop in the destructor under the same condition.
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPush(this, "KVRTPSDRFServicesImpl");
  // The K2 TTRS services and component 66 serve the axis-system computations; a missing one
  // leaves its field null and those computations then do nothing.
  KVRTPSInstantiateComponent(kTPSTTRSServicesK2, _TTRSServicesK2.Out());
  KVRQDMInstantiateComponent(kQDMComponent66, _QDMComponent66.Out());
  // The manager is an extension of a plain object of its late type: the handler becomes its
  // only owner once the creation reference is dropped.
  KVRBaseUnknown_var situationFeatures;
  situationFeatures.Attach(new KVRObject("KVRQDMDRFSituationFeatures"));
  // The assignment asks the object for the manager interface. If it does not answer, the field
  // stays null, InitWithTPS skips the manager and GetSituationFeaturesManager returns E_FAIL.
  _SituationFeaturesManager = situationFeatures;
}

KVRTPSDRFServicesImpl::~KVRTPSDRFServicesImpl() {
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPop(this);
  // This has to come before the handlers are cleared: the element TTRS are handed to the TTRS
  // services for removal, and _TTRSServicesK2 is set to null a few lines below.
  ReleaseFrameTTRS();
  // Clearing the handlers by hand gives them this release order. Those not listed, such as _Part
  // and _AxisSystemFactory, are released afterwards with the members, in reverse order of
  // declaration.
  _TPS = nullptr;
  _TPSList = nullptr;
  _ReferenceFrameTTRS = nullptr;
  _TTRSFactory = nullptr;
  _RGEFactory = nullptr;
  _TTRSServicesK2 = nullptr;
  _QDMComponent66 = nullptr;
  _Path = nullptr;
  _AxisSystemVisu = nullptr;
  _SituationFeaturesManager = nullptr;
  _NumFormatManager = nullptr;
}

// Binds the component to an annotation. Giving the current annotation again returns S_FALSE and
// changes nothing. A null argument keeps the current annotation, yet still retries factories that
// were not found and passes the null on to the situation features manager.
HRESULT KVRTPSDRFServicesImpl::InitWithTPS(KVRITPS* iTPS) {
  if (iTPS) {
    if (_TPS) {
      // Two interface pointers of one object can differ in value, so both sides are brought to
      // their base unknown before they are compared.
      KVRBaseUnknown_var current = MakeBaseUnknownVar(_TPS.get());
      if (!current)
        return E_FAIL;
      // When the new annotation yields no base unknown, the comparison is skipped and it replaces
      // the current one.
      KVRBaseUnknown_var given = MakeBaseUnknownVar(iTPS);
      if (given && KVRComCmp(current, given))
        return S_FALSE;
    }
    _TPS = iTPS;
    // The annotation itself is asked for the number format manager first. Only a simple datum that
    // does not answer falls back to its set; for another kind of annotation the field stays null.
    _NumFormatManager = _TPS;
    KVRIQDMDatumSimple_var datum = _TPS;
    if (!_NumFormatManager && datum) {
      KVRITPSSet_var set;
      if (SUCCEEDED(_TPS->GetSet(set.OutTyped())))
        _NumFormatManager = set;
    }
  }
  // The factories are taken once per object: a later annotation keeps those of the first.
  if (!_TTRSFactory && _TPS)
    TakeTTRSFactories();
  // The test is on the field, not on a "done" flag, so a factory that could not be found is looked
  // for again at the next initialisation.
  if (!_AxisSystemFactory && _TPS)
    TakeAxisSystemFactory();
  if (_SituationFeaturesManager)
    _SituationFeaturesManager->SetTPS(iTPS);
  return S_OK;
}

// Goes from the annotation to its feature and then to the feature's container, which is asked for
// both factories. A missing link in that chain leaves the fields as they were.
void KVRTPSDRFServicesImpl::TakeTTRSFactories() {
  KVRISpecObject_var feature = _TPS;
  if (!feature)
    return;
  KVRBaseUnknown_var container;
  if (FAILED(feature->GetFeatContainer(container.OutTyped())) || !container)
    return;
  // The RGE factory is taken only along with the TTRS factory. InitWithTPS tests just the latter,
  // so once it is found neither is looked up again.
  _TTRSFactory = container;
  if (_TTRSFactory)
    _RGEFactory = container;
}

// Goes from the annotation to the document it is linked to, and from there to the document's root
// container, which is asked for the factory. This is not the container TakeTTRSFactories uses,
// which is that of the annotation's own feature.
void KVRTPSDRFServicesImpl::TakeAxisSystemFactory() {
  KVRILinkableObject_var linkable = _TPS;
  if (!linkable)
    return;
  KVRInit_var document = linkable->GetLinkDocument();
  if (!document)
    return;
  KVRBaseUnknown_var root;
  // Attach takes over the reference that comes with the returned pointer; a plain assignment would
  // add a second one that nobody releases.
  root.Attach(document->GetRootContainer(KVRIPrtContainer::InterfaceName));
  _AxisSystemFactory = root;
}

// Hands out the annotation with a reference added, which the caller must release. S_OK is returned
// even when there is no annotation, and *oTPS is then left untouched, so callers should set it to
// null beforehand and test it afterwards.
HRESULT KVRTPSDRFServicesImpl::GetTPS(KVRITPS** oTPS) {
  if (oTPS && _TPS) {
    *oTPS = _TPS.get();
    (*oTPS)->AddRef();
  }
  return S_OK;
}

// All three outputs are required. The general services are instantiated at each call and not kept,
// and when they cannot be had the outputs are left unwritten.
HRESULT KVRTPSDRFServicesImpl::GetStandardInfo(KVRBoolean* oStandardVersion, KVRBoolean* oISO,
                                               int* oLevel) {
  if (!oStandardVersion || !oISO || !oLevel)
    return E_INVALIDARG;
  KVRIQDMServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(kQDMGeneralServices, services.Out())) || !services)
    return E_FAIL;
  return services->GetStandardandSetInfo(_TPS.get(), *oStandardVersion, *oISO, *oLevel);
}

bool KVRTPSDRFServicesImpl::IsISO5459Mode() {
  KVRBoolean standardVersion = 0, iso = 0;
  int level = 0;
  // The result code can be ignored because the values start at 0: if the services are missing, iso
  // stays 0 and the answer is false. With iso 1, level 3 gives true and level 2 gives false.
  GetStandardInfo(&standardVersion, &iso, &level);
  return iso == 1 && level >= 3;
}

// Both arguments are checked before either field is written, so a refused call keeps the earlier
// part and path together.
HRESULT KVRTPSDRFServicesImpl::SetPartAndPath(KVRPathElement* iPath, const KVRIPrtPart_var& iPart) {
  if (!iPath || !iPart)
    return E_FAIL;
  _Part = iPart;
  // The services keep their own copy, so the caller may change or release its path.
  _Path.Attach(new KVRPathElement(*iPath));
  return S_OK;
}

// On E_FAIL oManager keeps whatever the caller had in it.
HRESULT KVRTPSDRFServicesImpl::GetSituationFeaturesManager(
    KVRIQDMDynamicManagerForDRFSituationFeatures_var& oManager) {
  if (!_SituationFeaturesManager)
    return E_FAIL;
  oManager = _SituationFeaturesManager;
  return S_OK;
}

// Starts by borrowing the reading of the call under way, if there is one, and makes its own only
// when that cannot serve.
KVRTPSDRFServicesImpl::CallScope::CallScope(KVRTPSDRFServicesImpl& ioServices, Reading iReading)
    : _services(ioServices), _set(ioServices._callSet) {
  // A running reading will do if it holds objects or if only texts are wanted. Whether it holds
  // the other annotations is not compared: ObjectsAndOthers nested under Objects gets a set whose
  // hasOthers is false, so a step that needs them has to look at that flag.
  if (_set && (_set->hasObjects || iReading == Texts))
    return;
  // _set points into _own, which is why the scope cannot be copied. The stored list is moved out
  // here, so a nested scope that must read for itself starts from an empty one.
  _set = &_own.emplace(ioServices._TPS.get(), iReading == ObjectsAndOthers, iReading != Texts,
                       std::move(ioServices._datumStorage));
  // The first reading of the call serves the steps it calls.
  if (!ioServices._callSet)
    ioServices._callSet = _set;
}

// Undoes only what this scope made; a scope that borrowed its reading leaves everything to the
// owner.
KVRTPSDRFServicesImpl::CallScope::~CallScope() {
  if (!_own)
    return;
  // A nested scope with its own reading was not registered, because the outer one already was.
  // Comparing the addresses keeps it from ending the outer call's sharing.
  if (_services._callSet == &*_own)
    _services._callSet = nullptr;
  // The objects go now; the entries stay, for the next reading to write over.
  KVRTPSDRFDatums datums = _own->grammar.ReleaseDatums();
  // Dropping the objects keeps the component from holding references to the set's datums between
  // calls. A reading of texts only has none to drop.
  if (_own->hasObjects)
    for (KVRTPSDRFDatum& datum : datums)
      datum.object = nullptr;
  // The list with the larger capacity is kept. If a nested reading returned one with room for 40
  // entries, an outer list with room for 10 does not replace it.
  if (datums.capacity() > _services._datumStorage.capacity())
    _services._datumStorage = std::move(datums);
}

// Returns the identifier texts with a kind and a datum object for each. oKinds is always refilled,
// but oObjects may keep earlier entries: outside mode 0, with 2 objects already in the list, the
// object of text 1 is entry 3.
KVRListValKVRUnicodeString KVRTPSDRFServicesImpl::GetIdentifierVocabulary(
    int iMode, int iFlag, KVRListValKVRBaseUnknown_var& oObjects, KVRRawCollint& oKinds) {
  oKinds.RemoveAll();
  const KVRTPSDRFDatums datums = CollectSetDatums(_TPS.get());
  const KVRTPSDRFVocabulary vocabulary = BuildIdentifierVocabulary(datums, iMode, iFlag);
  // The objects list is replaced in mode 0 and appended to in the other modes.
  if (iMode == 0)
    oObjects.RemoveAll();
  KVRListValKVRUnicodeString texts;
  for (int e = 0; e < vocabulary.Size(); ++e) {
    texts.Append(KVRUnicodeString(vocabulary.texts[e]));
    oKinds.Append(vocabulary.kinds[e]);
    // vocabulary.datums holds a 0-based position in the datum list that the vocabulary was built
    // from, so it can only be used with that same list.
    oObjects.Append(datums[static_cast<std::size_t>(vocabulary.datums[e])].object);
  }
  return texts;
}

// The kinds are optional: with a null oKinds only the texts are produced.
KVRListValKVRUnicodeString KVRTPSDRFServicesImpl::GetModifierVocabulary(KVRRawCollint* oKinds) {
  if (oKinds)
    oKinds->RemoveAll();
  const KVRTPSDRFVocabulary vocabulary = BuildModifierVocabulary(CollectSetDatums(_TPS.get()));
  KVRListValKVRUnicodeString texts;
  for (int e = 0; e < vocabulary.Size(); ++e) {
    texts.Append(KVRUnicodeString(vocabulary.texts[e]));
    if (oKinds)
      oKinds->Append(vocabulary.kinds[e]);
  }
  return texts;
}

// The separators do not depend on the annotation, so this works before InitWithTPS.
KVRListValKVRUnicodeString KVRTPSDRFServicesImpl::GetSeparatorVocabulary() {
  KVRListValKVRUnicodeString texts;
  for (const std::u16string& separator : SeparatorVocabulary())
    texts.Append(KVRUnicodeString(separator));
  return texts;
}

// A null text returns S_FALSE and leaves the three lists as they were. In the other cases they are
// replaced, even when the grammar reports a failure.
HRESULT KVRTPSDRFServicesImpl::TokenizeText(const KVRUnicodeString& iText, KVRRawCollint& oKinds,
                                            KVRRawCollint& oIdentifications,
                                            KVRListValKVRUnicodeString& oTexts) {
  if (iText.IsNull())
    return S_FALSE;
  // The tokens live in the call's grammar.
  const CallScope set(*this, CallScope::Texts);
  // Stays null if the grammar sets nothing, which then gives empty lists.
  const KVRTPSDRFTokens* tokens = nullptr;
  const HRESULT hr = set->grammar.Tokenize(Units(iText), tokens);
  FillTokenLists(tokens ? *tokens : KVRTPSDRFTokens(), oKinds, oIdentifications, oTexts);
  return hr;
}

// Classifies the token that ends exactly at iLocation, counted in characters. The result is 0 for
// a location below 1, 7 when no token ends there, and otherwise 1 to 6 by kind. With the texts
// "(", "AB", ")" the ends are 1, 3 and 4, so location 3 gives 3 for the identifier, 4 gives 4, and
// 2 gives 7 because it falls inside "AB".
HRESULT KVRTPSDRFServicesImpl::GetTokenAtLocation(const KVRUnicodeString&,
                                                  const KVRRawCollint& iKinds,
                                                  const KVRRawCollint& iIdentifications,
                                                  const KVRListValKVRUnicodeString& iTexts,
                                                  int iLocation, int* oResult) {
  // The identifications are used for this length check alone; the kinds and texts must be parallel
  // for the loop below.
  if (iKinds.Size() != iIdentifications.Size() || iKinds.Size() != iTexts.Size())
    return E_FAIL;
  if (!oResult)
    return E_INVALIDARG;
  int result = 0;
  if (iLocation >= 1) {
    result = 7;
    // The wide type keeps the running sum of lengths from overflowing an int.
    long long end = 0;
    for (int t = 1; t <= iTexts.Size(); ++t) {
      end += iTexts[t].GetLengthInChar();
      if (end != iLocation)
        continue;
      switch (iKinds[t]) {
      case KVRTPSDRFLeftParenthesis:
        result = 1;
        break;
      case KVRTPSDRFHyphen:
        result = 2;
        break;
      case KVRTPSDRFIdentifier:
        result = 3;
        break;
      case KVRTPSDRFRightParenthesis:
        result = 4;
        break;
      case KVRTPSDRFModifier:
        result = 5;
        break;
      default:
        result = 6;
      }
      // The first token that ends at the location decides, so an empty token after it has no
      // effect.
      break;
    }
  }
  *oResult = result;
  if (iLocation >= 1 && KVRTPSDRFTraceOn())
    std::fprintf(stderr, "AnalysedLocation = %d   \n", result);
  return S_OK;
}

// Copies the tokens whose kind is not excluded and records where each came from. If the second of
// three tokens is excluded, oPositions holds 1 and 3. The outputs are emptied before the inputs
// are read, so an output list must not also be passed as an input.
HRESULT KVRTPSDRFServicesImpl::FilterTokens(const KVRRawCollint& iKinds,
                                            const KVRListValKVRUnicodeString& iTexts,
                                            const KVRRawCollint& iExcludedKinds,
                                            KVRRawCollint& oKinds,
                                            KVRListValKVRUnicodeString& oTexts,
                                            KVRRawCollint& oPositions) {
  oKinds.RemoveAll();
  oTexts.RemoveAll();
  oPositions.RemoveAll();
  if (iKinds.Size() != 0 && iKinds.Size() == iTexts.Size()) {
    for (int t = 1; t <= iKinds.Size(); ++t) {
      if (iExcludedKinds.Locate(iKinds[t]) != 0)
        continue;
      oKinds.Append(iKinds[t]);
      oTexts.Append(iTexts[t]);
      oPositions.Append(t);
    }
  }
  // Empty input, lists of different lengths and a filter that drops every token all end here with
  // empty outputs.
  if (oKinds.Size() == 0 || oKinds.Size() != oTexts.Size())
    return E_FAIL;
  return S_OK;
}

HRESULT KVRTPSDRFServicesImpl::RemoveTokensOfKinds(const KVRUnicodeString& iText,
                                                   const KVRRawCollint& iKinds,
                                                   KVRUnicodeString& oText) {
  // The temporary scope lives until the end of the full expression, so its grammar is still there
  // while the static overload runs.
  return RemoveTokensOfKinds(CallScope(*this, CallScope::Texts)->grammar, iText, iKinds, oText);
}

// Takes the grammar as an argument so that a caller with several steps can run them on one
// reading. iText and oText must be different objects, because oText is cleared before iText is
// tokenised.
HRESULT KVRTPSDRFServicesImpl::RemoveTokensOfKinds(const KVRTPSDRFTextGrammar& iGrammar,
                                                   const KVRUnicodeString& iText,
                                                   const KVRRawCollint& iKinds,
                                                   KVRUnicodeString& oText) {
  if (iText.IsNull())
    return E_INVALIDARG;
  // With nothing to remove the text is copied as it stands, without being tokenised, so a text the
  // grammar would refuse also passes.
  if (iKinds.Size() == 0) {
    oText = iText;
    return S_OK;
  }
  oText = KVRUnicodeString();
  const KVRTPSDRFTokens* tokens = nullptr;
  // Anything but S_OK counts as a failure here, S_FALSE included. oText has been cleared by then
  // and stays empty.
  if (iGrammar.Tokenize(Units(iText), tokens) != S_OK)
    return E_FAIL;
  std::u16string kept;
  bool any = false;
  for (const KVRTPSDRFToken& token : *tokens) {
    if (iKinds.Locate(token.kind) != 0)
      continue;
    kept += token.text;
    any = true;
  }
  oText = KVRUnicodeString(std::move(kept));
  // A text whose tokens were all removed is a failure, not an empty success.
  return any ? S_OK : E_FAIL;
}

HRESULT KVRTPSDRFServicesImpl::SituationFeatureKey(const KVRUnicodeString& iDatumFeature,
                                                   KVRUnicodeString& oKey) {
  // The scope is a named variable because both steps below use its grammar.
  const CallScope set(*this, CallScope::Texts);
  const KVRTPSDRFTextGrammar& grammar = set->grammar;
  KVRRawCollint kinds;
  kinds.Append(KVRTPSDRFModifier);
  kinds.Append(KVRTPSDRFUnrecognised);
  const HRESULT removed = RemoveTokensOfKinds(grammar, iDatumFeature, kinds, oKey);
  if (FAILED(removed))
    return removed;
  // The reduced text is both input and starting output, so if the normalisation writes nothing,
  // the key is the reduced text.
  return WithTextOutput(oKey, oKey, NormalizeWith, grammar);
}

HRESULT KVRTPSDRFServicesImpl::CheckIdentifiers(KVRUnicodeString iText,
                                                KVRUnicodeString& oMessage) {
  return CallScope(*this, CallScope::Texts)->grammar.CheckIdentifiers(Units(iText), oMessage);
}

HRESULT KVRTPSDRFServicesImpl::CheckParentheses(KVRUnicodeString iText,
                                                KVRUnicodeString& oMessage) {
  return CallScope(*this, CallScope::Texts)->grammar.CheckParentheses(Units(iText), oMessage);
}

HRESULT KVRTPSDRFServicesImpl::RemoveUselessParentheses(KVRUnicodeString iText,
                                                        KVRUnicodeString& oText,
                                                        KVRUnicodeString& oMessage) {
  // Unlike the steps that go through WithTextOutput, this one starts from an empty text: if the
  // grammar writes nothing, oText ends up empty instead of keeping its old value.
  std::u16string out;
  const HRESULT hr = CallScope(*this, CallScope::Texts)
                         ->grammar.RemoveUselessParentheses(Units(iText), out, oMessage);
  oText = KVRUnicodeString(std::move(out));
  return hr;
}

HRESULT KVRTPSDRFServicesImpl::DistributeModifiers(KVRUnicodeString iText,
                                                   KVRUnicodeString& oText) {
  // The lambda captures nothing, which lets it convert to the function pointer that WithTextOutput
  // expects. The scope in the last argument lasts until the whole call has returned.
  return WithTextOutput(
      iText, oText,
      [](const KVRTPSDRFTextGrammar& g, const std::u16string& i, std::u16string& o) {
        return g.DistributeModifiers(i, o);
      },
      CallScope(*this, CallScope::Texts)->grammar);
}

HRESULT KVRTPSDRFServicesImpl::OrderModifiers(KVRUnicodeString iText, KVRUnicodeString& oText) {
  return WithTextOutput(
      iText, oText,
      [](const KVRTPSDRFTextGrammar& g, const std::u16string& i, std::u16string& o) {
        return g.OrderModifiers(i, o);
      },
      CallScope(*this, CallScope::Texts)->grammar);
}

HRESULT KVRTPSDRFServicesImpl::OrderDatumFeatures(KVRUnicodeString iText, KVRUnicodeString& oText) {
  return WithTextOutput(
      iText, oText,
      [](const KVRTPSDRFTextGrammar& g, const std::u16string& i, std::u16string& o) {
        return g.OrderDatumFeatures(i, o);
      },
      CallScope(*this, CallScope::Texts)->grammar);
}

HRESULT KVRTPSDRFServicesImpl::NormalizeText(KVRUnicodeString iText, KVRUnicodeString& oText) {
  return WithTextOutput(iText, oText, NormalizeWith, CallScope(*this, CallScope::Texts)->grammar);
}

namespace {

// Positions of the elements in the arrays of order E (box 1, box 2, boxes 1+2, box 3, frame),
// of the display centres (frame, box 1, box 2, boxes 1+2, box 3) and of the four-entry arrays
// (box 1, box 2, box 3, frame).
std::size_t InElementOrder(KVRTPSDRFFrameElement iElement) {
  // The enumerator's value is the array position, Box1 at 0 to Frame at 4. Reordering the
  // enumeration would shift the arrays of order E and the display centres with it.
  return static_cast<std::size_t>(iElement);
}
std::size_t InDisplayOrder(KVRTPSDRFFrameElement iElement) {
  // Moves each element one place up and wraps the frame round to the front: Box1 goes from 0 to 1,
  // Box3 from 3 to 4, and Frame from 4 to (4 + 1) % 5 = 0.
  return (InElementOrder(iElement) + 1) % 5;
}
int InBoxOrder(KVRTPSDRFFrameElement iElement) {
  switch (iElement) {
  case KVRTPSDRFFrameElement::Box1:
    return 0;
  case KVRTPSDRFFrameElement::Box2:
    return 1;
  case KVRTPSDRFFrameElement::Box3:
    return 2;
  case KVRTPSDRFFrameElement::Frame:
    return 3;
  default:
    // Boxes 1 and 2 together have no entry in the four-entry arrays. The accessors turn this -1
    // into a null pointer.
    return -1;
  }
}

} // namespace

// Returns a reference into the array, so callers both read and set the value through it. The
// entries start at 6.
int& KVRTPSDRFServicesImpl::InvarianceClass(KVRTPSDRFFrameElement iElement) {
  return _InvarianceClass[InElementOrder(iElement)];
}
KVRMathPlane& KVRTPSDRFServicesImpl::MRGEPlane(KVRTPSDRFFrameElement iElement) {
  return _MRGEPlane[InElementOrder(iElement)];
}
KVRMathLine& KVRTPSDRFServicesImpl::MRGELine(KVRTPSDRFFrameElement iElement) {
  return _MRGELine[InElementOrder(iElement)];
}
KVRTPSDRFPoint& KVRTPSDRFServicesImpl::MRGENormal(KVRTPSDRFFrameElement iElement) {
  return _MRGENormal[InElementOrder(iElement)];
}
KVRTPSDRFPoint& KVRTPSDRFServicesImpl::DisplayCentre(KVRTPSDRFFrameElement iElement) {
  return _DisplayCentre[InDisplayOrder(iElement)];
}
// Returns a pointer, unlike the accessors above, because not every element has an entry. Callers
// must test it for null when the element may be Boxes12.
KVRTPSDRFPoint* KVRTPSDRFServicesImpl::MRGEPoint(KVRTPSDRFFrameElement iElement) {
  const int at = InBoxOrder(iElement);
  return at < 0 ? nullptr : &_MRGEPoint[static_cast<std::size_t>(at)];
}
KVRTPSDRFPoint* KVRTPSDRFServicesImpl::MRGEDirection(KVRTPSDRFFrameElement iElement) {
  const int at = InBoxOrder(iElement);
  return at < 0 ? nullptr : &_MRGEDirection[static_cast<std::size_t>(at)];
}

// The forwarder of KVRIQDMDRFServices onto the implementation.
class TIEKVRIQDMDRFServicesKVRTPSDRFServicesImpl
    : public KVRTie<KVRIQDMDRFServices, KVRTPSDRFServicesImpl> {
public:
  using KVRTie::KVRTie;
  // Impl() is the implementation object behind this forwarder. The overrides hold no state or
  // checks of their own; argument rules and result codes are those of the method called.
  HRESULT InitWithTPS(KVRITPS* a) override { return Impl()->InitWithTPS(a); }
  HRESULT SetBoxText(int a, const KVRUnicodeString& b) override { return Impl()->SetBoxText(a, b); }
  HRESULT StepDatumIndex(int a, int b, int* c) override { return Impl()->StepDatumIndex(a, b, c); }
  HRESULT SetAvailableIdentifiers(const KVRListValKVRUnicodeString& a, KVRITPSList* b) override {
    return Impl()->SetAvailableIdentifiers(a, b);
  }
  HRESULT ReadDRFAttributes() override { return Impl()->ReadDRFAttributes(); }
  HRESULT GetNbDatumsInBox(int a, int* b) override { return Impl()->GetNbDatumsInBox(a, b); }
  int GetAvailableIdentifiers(int a, int b, KVRListValKVRUnicodeString& c) override {
    return Impl()->GetAvailableIdentifiers(a, b, c);
  }
  HRESULT GetAvailableModifiers(const KVRUnicodeString& a, KVRListValKVRUnicodeString& b) override {
    return Impl()->GetAvailableModifiers(a, b);
  }
  HRESULT GetModifier(int a, int b, int* c) override { return Impl()->GetModifier(a, b, c); }
  HRESULT SetIdentifier(int a, int* b, int c) override { return Impl()->SetIdentifier(a, b, c); }
  HRESULT SetModifier(int a, int b, int c) override { return Impl()->SetModifier(a, b, c); }
  HRESULT SetDatumTranslationFromText(const KVRUnicodeString& a, int b) override {
    return Impl()->SetDatumTranslationFromText(a, b);
  }
  HRESULT SetDatumTranslation(int a, KVRBoolean b) override {
    return Impl()->SetDatumTranslation(a, b);
  }
  HRESULT GetBoxDisplayTexts(KVRUnicodeString& a, KVRUnicodeString& b, KVRUnicodeString& c,
                             KVRBaseUnknown* d, KVRBoolean e, KVRBoolean f, KVRBoolean g,
                             int h) override {
    return Impl()->GetBoxDisplayTexts(a, b, c, d, e, f, g, h);
  }
  HRESULT GetDatumTranslation(int a, KVRBoolean* b) override {
    return Impl()->GetDatumTranslation(a, b);
  }
  HRESULT GetAxisSystemStatus(unsigned int* a, KVRString& b, KVRUnicodeString& c) override {
    return Impl()->GetAxisSystemStatus(a, b, c);
  }
  HRESULT BuildAxisSystem(KVRBaseUnknown* a) override { return Impl()->BuildAxisSystem(a); }
  HRESULT GetDegreesOfFreedomOptions(int a, KVRListValKVRUnicodeString& b) override {
    return Impl()->GetDegreesOfFreedomOptions(a, b);
  }
  HRESULT SetReferenceFrameTTRS(KVRPathElement* a, KVRITTRS* b, KVRString& c) override {
    return Impl()->SetReferenceFrameTTRS(a, b, c);
  }
  HRESULT WriteDRFAttributes() override { return Impl()->WriteDRFAttributes(); }
  HRESULT WriteDegreesOfFreedomAttributes(KVRBaseUnknown* a) override {
    return Impl()->WriteDegreesOfFreedomAttributes(a);
  }
  HRESULT GetAxisSystemName(KVRUnicodeString& a) override { return Impl()->GetAxisSystemName(a); }
  HRESULT GetTPS(KVRITPS** a) override { return Impl()->GetTPS(a); }
  HRESULT GetStandardInfo(KVRBoolean* a, KVRBoolean* b, int* c) override {
    return Impl()->GetStandardInfo(a, b, c);
  }
  HRESULT GetDegreesOfFreedomChoice(int a, int* b) override {
    return Impl()->GetDegreesOfFreedomChoice(a, b);
  }
  HRESULT SelectDegreesOfFreedomOption(int a, int b) override {
    return Impl()->SelectDegreesOfFreedomOption(a, b);
  }
  HRESULT ResetBoxes() override { return Impl()->ResetBoxes(); }
  HRESULT SetBoundaryValue(int a, int b, double c) override {
    return Impl()->SetBoundaryValue(a, b, c);
  }
  HRESULT GetDegreesOfFreedom(int a, unsigned int* b) override {
    return Impl()->GetDegreesOfFreedom(a, b);
  }
  HRESULT SetDegreesOfFreedom(int a, unsigned int b) override {
    return Impl()->SetDegreesOfFreedom(a, b);
  }
  HRESULT GetBoundaryValue(int a, int b, double* c) override {
    return Impl()->GetBoundaryValue(a, b, c);
  }
  int GetDegreesOfFreedomIndex(int a, unsigned int b) override {
    return Impl()->GetDegreesOfFreedomIndex(a, b);
  }
  HRESULT SetPartAndPath(KVRPathElement* a, const KVRIPrtPart_var& b) override {
    return Impl()->SetPartAndPath(a, b);
  }
  HRESULT InitAxisSystemFactory(KVRBoolean a) override {
    return Impl()->InitAxisSystemFactory(a);
  }
  KVRUnicodeString GetDegreesOfFreedomText(KVRUnicodeString& a, unsigned int b) override {
    return Impl()->GetDegreesOfFreedomText(a, b);
  }
  HRESULT CreateAxisSystemVisu(KVRBaseUnknown* a) override {
    return Impl()->CreateAxisSystemVisu(a);
  }
  HRESULT RemoveAxisSystemVisu(KVRBaseUnknown* a) override {
    return Impl()->RemoveAxisSystemVisu(a);
  }
  HRESULT GetDatumFeaturesOfBox(int a, KVRListValKVRBaseUnknown_var& b) override {
    return Impl()->GetDatumFeaturesOfBox(a, b);
  }
  HRESULT GetDatumMaterialCondition(KVRITPSDatumSimple* a, int* b) override {
    return Impl()->GetDatumMaterialCondition(a, b);
  }
  KVRListValKVRUnicodeString GetIdentifierVocabulary(int a, int b, KVRListValKVRBaseUnknown_var& c,
                                                     KVRRawCollint& d) override {
    return Impl()->GetIdentifierVocabulary(a, b, c, d);
  }
  KVRListValKVRUnicodeString GetModifierVocabulary(KVRRawCollint* a) override {
    return Impl()->GetModifierVocabulary(a);
  }
  KVRListValKVRUnicodeString GetSeparatorVocabulary() override {
    return Impl()->GetSeparatorVocabulary();
  }
  HRESULT TokenizeText(const KVRUnicodeString& a, KVRRawCollint& b, KVRRawCollint& c,
                       KVRListValKVRUnicodeString& d) override {
    return Impl()->TokenizeText(a, b, c, d);
  }
  HRESULT GetTokenAtLocation(const KVRUnicodeString& a, const KVRRawCollint& b,
                             const KVRRawCollint& c, const KVRListValKVRUnicodeString& d, int e,
                             int* f) override {
    return Impl()->GetTokenAtLocation(a, b, c, d, e, f);
  }
  HRESULT ResolveIdentifiers(const KVRUnicodeString& a, KVRListValKVRUnicodeString& b,
                             KVRListValKVRUnicodeString& c, KVRListValKVRUnicodeString& d,
                             KVRListValKVRBaseUnknown_var& e) override {
    return Impl()->ResolveIdentifiers(a, b, c, d, e);
  }
  HRESULT CheckIdentifiers(KVRUnicodeString a, KVRUnicodeString& b) override {
    return Impl()->CheckIdentifiers(a, b);
  }
  HRESULT CheckParentheses(KVRUnicodeString a, KVRUnicodeString& b) override {
    return Impl()->CheckParentheses(a, b);
  }
  HRESULT RemoveUselessParentheses(KVRUnicodeString a, KVRUnicodeString& b,
                                   KVRUnicodeString& c) override {
    return Impl()->RemoveUselessParentheses(a, b, c);
  }
  HRESULT DistributeModifiers(KVRUnicodeString a, KVRUnicodeString& b) override {
    return Impl()->DistributeModifiers(a, b);
  }
  HRESULT OrderModifiers(KVRUnicodeString a, KVRUnicodeString& b) override {
    return Impl()->OrderModifiers(a, b);
  }
  HRESULT OrderDatumFeatures(KVRUnicodeString a, KVRUnicodeString& b) override {
    return Impl()->OrderDatumFeatures(a, b);
  }
  HRESULT NormalizeText(KVRUnicodeString a, KVRUnicodeString& b) override {
    return Impl()->NormalizeText(a, b);
  }
  HRESULT RemoveTokensOfKinds(const KVRUnicodeString& a, const KVRRawCollint& b,
                              KVRUnicodeString& c) override {
    // The three arguments select the public overload, which opens its own scope; the four-argument
    // one takes a grammar and is private.
    return Impl()->RemoveTokensOfKinds(a, b, c);
  }
  HRESULT FilterTokens(const KVRRawCollint& a, const KVRListValKVRUnicodeString& b,
                       const KVRRawCollint& c, KVRRawCollint& d, KVRListValKVRUnicodeString& e,
                       KVRRawCollint& f) override {
    return Impl()->FilterTokens(a, b, c, d, e, f);
  }
  HRESULT
  GetSituationFeaturesManager(KVRIQDMDynamicManagerForDRFSituationFeatures_var& a) override {
    return Impl()->GetSituationFeaturesManager(a);
  }
  HRESULT GetBoxText(int a, KVRUnicodeString& b) override { return Impl()->GetBoxText(a, b); }
  HRESULT StoreBoxText(int a, const KVRUnicodeString& b) override {
    return Impl()->StoreBoxText(a, b);
  }
  HRESULT GetSituationFeaturesOfText(const KVRUnicodeString& a, unsigned int* b,
                                     KVRListValKVRBaseUnknown_var& c) override {
    return Impl()->GetSituationFeaturesOfText(a, b, c);
  }
  HRESULT CheckRulesOfBoxes(unsigned int* a, KVRString& b) override {
    return Impl()->CheckRulesOfBoxes(a, b);
  }
  HRESULT CheckRules(unsigned int a, const KVRUnicodeString& b, KVRBoolean c, unsigned int* d,
                     KVRUnicodeString& e) override {
    return Impl()->CheckRules(a, b, c, d, e);
  }
  HRESULT ReducePatternIdentifiers(const KVRUnicodeString& a, KVRUnicodeString& b) override {
    return Impl()->ReducePatternIdentifiers(a, b);
  }
  HRESULT AnalyseBoxText(KVRUnicodeString& a, KVRUnicodeString& b, KVRUnicodeString& c, int* d,
                         bool& e) override {
    return Impl()->AnalyseBoxText(a, b, c, d, e);
  }
  HRESULT WriteISOAttributes(const KVRUnicodeString& a, const KVRUnicodeString& b,
                             const KVRUnicodeString& c, KVRBoolean d) override {
    return Impl()->WriteISOAttributes(a, b, c, d);
  }
  // The interface always asks for the projected values' text.
  KVRUnicodeString GetDatumFeatureText(const KVRBaseUnknown_var& a, KVRBoolean b, KVRBoolean c,
                                       unsigned int d) override {
    // The fixed 1 is the value-text option. Code that calls the implementation directly can pass 0
    // there, which the interface has no argument for.
    return Impl()->GetDatumFeatureText(a, b, c, d, 1);
  }
  HRESULT GetUnicityTextsOfSet(KVRBaseUnknown* a, KVRListValKVRUnicodeString& b,
                               KVRITPSList* c) override {
    return Impl()->GetUnicityTextsOfSet(a, b, c);
  }
  HRESULT GetBoxTextsOfDRF(KVRBaseUnknown* a, KVRUnicodeString& b, KVRUnicodeString& c,
                           KVRUnicodeString& d, KVRUnicodeString& e, KVRBoolean f) override {
    return Impl()->GetBoxTextsOfDRF(a, b, c, d, e, f);
  }
  HRESULT UpdateDRFFromTexts(KVRBaseUnknown* a, const KVRUnicodeString& b,
                             const KVRUnicodeString& c, const KVRUnicodeString& d) override {
    return Impl()->UpdateDRFFromTexts(a, b, c, d);
  }
  HRESULT GetSemanticComponents(const KVRBaseUnknown_var& a, KVRSysSimpleHashTable** b,
                                const KVRUnicodeString& c) override {
    return Impl()->GetSemanticComponents(a, b, c);
  }
  void ComputeDatumType(KVRITPS* a, unsigned int* b) override { Impl()->ComputeDatumType(a, b); }
  HRESULT SetFreeState(int a, KVRBoolean b) override { return Impl()->SetFreeState(a, b); }
  HRESULT GetFreeState(int a, KVRBoolean* b) override { return Impl()->GetFreeState(a, b); }
};

// The two entries belong together: the first declares the implementation under its type name, and
// the second names the tie class as its forwarder for KVRIQDMDRFServices. A method added to the
// interface needs an override in that tie class as well.
KVR_IMPLEMENT_CLASS(KVRTPSDRFServicesImpl, Implementation, "KVRTPSDRFServicesImpl")
KVR_TIE_FORWARDER_ENTRY(KVRIQDMDRFServices, KVRTPSDRFServicesImpl,
                        TIEKVRIQDMDRFServicesKVRTPSDRFServicesImpl)
