/*
 * Answers queries about an annotation from its own state: its set, its TTRS, its complementary
 * features, its parameters and the view showing it. The setters fill the members, ResolveInterface
 * decides from them which optional interfaces a query gets, and callers then reach the methods
 * through those interfaces. The TTRS are kept in a feature-list attribute, which SetTTRS writes
 * together with the link index and GetTTRS turns back into a list.
 */
#include "tolerancing/Annotation.h"

#include "feature/LinkIndex.h"
#include "fixture/FaultPlan.h"
#include "om/KVRRegistration.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/KVRITPSComponent.h"
#include "tolerancing/KVRITPSDimVisu.h"
#include "tolerancing/KVRITPSDimensionValue.h"
#include "tolerancing/KVRITPSTextVisu.h"
#include "tolerancing/KVRITPSView.h"
#include "tolerancing/NoteAnnotation.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/TTRS.h"

namespace kvrhost {

namespace {

// The value attributes of dimensions: a coordinate dimension has its limits and no value type.
void DeclareDimensionAttributes(const char* iLateType, bool iWithValueType) {
  if (iWithValueType)
    AttributeSchema::Declare(iLateType, "ValueType", AttributeType::Integer);
  AttributeSchema::Declare(iLateType, "SymetricLowerLimit", AttributeType::Integer);
  for (const char* name : {"TabulatedValue", "SimpleLimitValue", "UpperLimit", "LowerLimit"})
    AttributeSchema::Declare(iLateType, name, AttributeType::FeatureList);
}

// The comma operator runs both declarations while the constant is initialised, and the final true
// only supplies its value.
const bool kSchemaDeclared = (DeclareDimensionAttributes("KVRTPSDimension", true),
                              DeclareDimensionAttributes("KVRTPSCoordDim", false), true);

} // namespace

Annotation::Annotation(const std::string& iLateType, const std::string& iName)
    : Feature(iLateType, iName) {
  (void)kSchemaDeclared;
  // GetTTRS and SetTTRS look this attribute up first; without it the former fails and the latter
  // changes nothing.
  Attributes().Declare(kTTRSAttribute, AttributeType::FeatureList);
  // A late type without a kinds row leaves both identifiers empty, and GetTypeIID and
  // GetSuperTypeIID then answer null.
  if (const AnnotationKind* kind = FindAnnotationKind(iLateType)) {
    _type = kind->type;
    _superType = kind->superType;
  }
}

AnnotationSet* Annotation::Set() const {
  // Null both without a father and with a father that is not a set; GetSet turns this into E_FAIL.
  return dynamic_cast<AnnotationSet*>(Father());
}

Annotation& Annotation::Visualisation(bool iOn) {
  if (!iOn)
    return *this;
  // The cast sees the final class only after construction: called from the Annotation constructor,
  // it would not recognise a note.
  if (dynamic_cast<NoteAnnotation*>(this))
    AddMarker(KVRITPSTextVisu::ClassIID);
  else
    AddMarker(KVRITPSDimVisu::ClassIID);
  return *this;
}

Annotation& Annotation::Broken(bool iBroken) {
  _broken = iBroken;
  return *this;
}

void Annotation::AddComplementaryFeature(Annotation* iComplement) {
  if (!iComplement)
    return;
  // Sets the role on the complement, replacing one given by SetComplementaryRole. Without a role
  // its ResolveInterface would refuse the complementary-feature query.
  iComplement->_complementary = true;
  // The cast names one of the bases that lead to KVRBaseUnknown, as the class reaches it through
  // several.
  _complements.emplace_back(static_cast<KVRITPS*>(iComplement));
}

void Annotation::AddListedParameter(KVRBaseUnknown* iParameter) {
  if (iParameter)
    _listedParameters.emplace_back(iParameter);
}

HRESULT Annotation::IsComplementary(KVRBoolean* oComplementary) {
  if (!oComplementary)
    return E_INVALIDARG;
  *oComplementary = _complementary.value_or(false) ? 1 : 0;
  return S_OK;
}

// Appends to the caller's list without clearing it and skips references that no longer give an
// object. Having no complements is still S_OK.
HRESULT Annotation::GetComplementaryFeatures(KVRListValKVRBaseUnknown_var& ioFeatures) {
  for (const KVRBaseUnknown_WR& complement : _complements)
    if (KVRBaseUnknown* object = complement.Get())
      ioFeatures.Append(KVRBaseUnknown_var(object));
  return S_OK;
}

HRESULT Annotation::GetParameters(KVRRawCollPV** oParameters, KVRBaseUnknown** oOwner) {
  if (!oParameters || !oOwner)
    return E_INVALIDARG;
  *oParameters = nullptr;
  *oOwner = nullptr;
  // Both outputs are already null here, so a failing call leaves the caller nothing to release.
  if (FaultPlan::IsFailing(FaultPoint::ParameterList))
    return E_FAIL;
  *oParameters = new KVRRawCollPV;
  // The list carries bare pointers without references of their own; _listedParameters is what
  // holds the objects. The caller receives the newly allocated list and a counted reference to the
  // owner.
  for (const KVRBaseUnknown_var& parameter : _listedParameters)
    (*oParameters)->Append(static_cast<void*>(parameter.get()));
  *oOwner = static_cast<KVRITPS*>(this);
  (*oOwner)->AddRef();
  return S_OK;
}

void Annotation::SetTypeIds(std::optional<IID> iType, std::optional<IID> iSuperType) {
  _type = iType;
  _superType = iSuperType;
}

HRESULT Annotation::GetTTRS(KVRITTRSList** oList) {
  if (!oList)
    return E_FAIL;
  *oList = nullptr;
  Attribute* attribute = Attributes().Find(kTTRSAttribute);
  if (!attribute)
    return E_FAIL;
  // This variable gives up its reference on return, which is why the pointer handed out gets its
  // own AddRef.
  KVRITTRSList_var list;
  if (FAILED(KVRCreateKVRITTRSList(list.OutTyped())) || !list)
    return E_FAIL;
  // An attribute without a stored list gives an empty list and S_OK, and entries that do not
  // answer KVRITTRS are left out.
  if (const auto* entries = std::get_if<std::vector<KVRBaseUnknown_var>>(&attribute->value))
    for (const KVRBaseUnknown_var& entry : *entries)
      if (KVRITTRS_var ttrs = entry; ttrs)
        list->Append(ttrs.get());
  *oList = list.get();
  (*oList)->AddRef();
  return S_OK;
}

HRESULT Annotation::SetTTRS(KVRITTRSList* iList) {
  if (!iList)
    return E_FAIL;
  if (!Attributes().Find(kTTRSAttribute))
    return S_OK;
  // Links are removed and added under this same base pointer, so that a later call can find the
  // ones made here.
  KVRBaseUnknown* self = static_cast<KVRBaseUnknown*>(static_cast<Feature*>(this));
  // The entries written before stop being links.
  if (const auto* previous =
          std::get_if<std::vector<KVRBaseUnknown_var>>(&Attributes().Find(kTTRSAttribute)->value))
    for (const KVRBaseUnknown_var& entry : *previous)
      LinkIndex::Remove(entry.get(), self, kTTRSAttribute);
  std::vector<KVRBaseUnknown_var> entries;
  for (int i = 0, count = iList->Size(); i < count; ++i) {
    KVRITTRS_var ttrs = iList->At(i);
    if (!ttrs)
      continue;
    entries.emplace_back(ttrs.get());
    // The position is the size after the entry went in, so it starts at 1 and leaves no gaps: for
    // A, null, B the links get 1 and 2.
    LinkIndex::Add(entries.back().get(), self, kTTRSAttribute, static_cast<int>(entries.size()));
    // The TTRS lists the annotation among the objects pointing at it.
    if (auto* modelTTRS = dynamic_cast<TTRS*>(ttrs.get()))
      modelTTRS->AddPointingObject(static_cast<Feature*>(this));
  }
  // Set has to follow the removal of the old links, because previous points into the value that it
  // replaces.
  Attributes().Set(kTTRSAttribute, AttributeType::FeatureList, std::move(entries));
  return S_OK;
}

HRESULT Annotation::GetSet(KVRITPSSet** oSet) {
  if (!oSet)
    return E_INVALIDARG;
  *oSet = Set();
  if (!*oSet)
    return E_FAIL;
  (*oSet)->AddRef();
  return S_OK;
}

// The type identifiers are answered as markers only when nothing else of the object answers
// them, so that an identifier that is also a real interface (a frame's, a note object
// attribute's) keeps its methods.
HRESULT Annotation::GetView(KVRITPSView** oView) {
  if (!oView)
    return E_INVALIDARG;
  *oView = nullptr;
  KVRBaseUnknown* view = _showingView.Get();
  if (!view)
    return E_FAIL;
  // The view is kept as a general object, so its view interface is queried at each call, and a
  // failed query is the caller's result.
  return KVROmxQI(view, KVRITPSView::ClassIID, reinterpret_cast<void**>(oView));
}

void* Annotation::ResolveInterface(const IID& iIID) {
  // The roles that only some annotations take; the queries of the other interfaces, most of
  // them, pass the filter of the four.
  static constexpr std::uint64_t kRoles = FilterBit(KVRIQDMComplementaryFeature::ClassIID) |
                                          FilterBit(KVRIQDMPrincipalFeature::ClassIID) |
                                          FilterBit(KVRITPSParameterList::ClassIID) |
                                          FilterBit(KVRITPSDraftingLink::ClassIID);
  // The bit test is a quick first filter; an identifier that merely shares a bit with one of the
  // four still meets the exact comparisons. The class derives from these interfaces, so the
  // refusal has to come before the base lookup. With no role set, KVRIQDMComplementaryFeature is
  // refused; after SetComplementaryRole(false) it is answered, and IsComplementary gives 0.
  if ((FilterBit(iIID) & kRoles) != 0 &&
      ((iIID == KVRIQDMComplementaryFeature::ClassIID && !_complementary) ||
       (iIID == KVRIQDMPrincipalFeature::ClassIID && _complements.empty()) ||
       (iIID == KVRITPSParameterList::ClassIID && !_parameterList) ||
       (iIID == KVRITPSDraftingLink::ClassIID && !_showingView.Get())))
    return nullptr;
  if (void* found = Feature::ResolveInterface(iIID))
    return found;
  const bool isMarker = (_type && iIID == *_type) || (_superType && iIID == *_superType) ||
                        iIID == kAnnotationMarkerIID || iIID == KVRITPSComponent::ClassIID ||
                        iIID == KVRITPSDimensionValue::ClassIID;
  // A null object or a withheld identifier must not gain a marker, so this test stands before
  // AddMarker.
  if (!isMarker || IsNull() || IsWithheld(iIID))
    return nullptr;
  // Markers are added on demand: the first lookup found nothing, and the repeated one can now
  // answer with the marker.
  AddMarker(iIID);
  return Feature::ResolveInterface(iIID);
}

} // namespace kvrhost

using kvrhost::Annotation;
KVR_IMPLEMENT_CLASS(Annotation, Implementation, "KVRTPSAnnotation")
