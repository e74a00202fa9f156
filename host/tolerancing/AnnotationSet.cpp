/*
 * Holds the annotations, views, captures and constructed geometries of one set and hands them out
 * as interface lists. The Add overloads register an object as a child feature and also append it
 * to a typed list, which fixes the creation order that readers see. Deleted objects stay in those
 * lists and are filtered out with IsNull on reading. Datums are indexed by first character as they
 * are added. TTRS, geometry factory and cell lookup are not stored here but reached through the
 * document's TTRS container.
 */
#include "tolerancing/AnnotationSet.h"

#include "tolerancing/CellRGELookup.h"
#include "feature/HandOut.h"
#include "geometry/KVRGeoFactory.h"
#include "tolerancing/KVRITPSPrivateSet.h"

#include "feature/Document.h"
#include "om/KVRRegistration.h"
#include "tolerancing/Annotation.h"
#include "tolerancing/Capture.h"
#include "tolerancing/ConstructedGeometry.h"
#include "tolerancing/DatumAnnotation.h"
#include "tolerancing/View.h"
#include "tolerancing/WideText.h"
#include "fixture/CallLog.h"
#include "fixture/FaultPlan.h"
#include "tolerancing/KVRIQDMResultSet.h"
#include "tolerancing/KVRITPSLightSet.h"
#include "vis/KVRNotification.h"
#include "ttrs/TTRSContainer.h"
#include "feature/HandOut.h"
#include "tolerancing/RGEManagerProvider.h"

#include <algorithm>
#include <cstdio>

namespace kvrhost {

namespace {

// Every regular set declares the level of its drafting standard; a set made without a level
// has the key and no value.
const bool kSchemaDeclared =
    (AttributeSchema::Declare("KVRTPSSet", "StandardVersion", AttributeType::Integer), true);

// A new list (of class Impl) of the members not deleted from the model, in creation order,
// filled without asking the list at each member: listing the annotations is what most readers
// of a set start with.
template <class Impl, class L, class T>
HRESULT NewMemberList(const std::vector<T*>& iMembers, L** oList) {
  if (!oList)
    return E_INVALIDARG;
  // The concrete class is kept here because AppendEntry is called on it directly. The pointer is
  // then given to the caller together with the reference from its creation.
  Impl* list = nullptr;
  const HRESULT hr = kvrom::CreateInterfaceList<Impl>(&list);
  if (FAILED(hr))
    return hr;
  for (T* member : iMembers)
    if (!member->IsNull())
      list->AppendEntry(member);
  *oList = list;
  return S_OK;
}

// A member list that the fault plan makes fail: no list and E_FAIL.
HRESULT FailList(KVRITPSList** oList) {
  // The out pointer may be null here, since the fault check runs before the normal argument check.
  if (oList)
    *oList = nullptr;
  return E_FAIL;
}

} // namespace

AnnotationSet::AnnotationSet(const std::string& iName, const std::string& iStandard)
    : Feature("KVRTPSSet", iName), _standard(iStandard) {
  (void)kSchemaDeclared;
  _draftingContainer.Attach(new DraftingContainer(iStandard));
  _ttrsSet.Attach(new TTRSSet);
  // The TTRS set must be attached before this line, as the getter reads the member just filled.
  // The owner link leads back from it to this set.
  GetTTRSSet()->SetOwner(this);
  AddMarker(KVRITPSPrivateSet::ClassIID);
}

AnnotationSet::~AnnotationSet() = default;

// There is no default case: Regular breaks out to the last return, which also serves a value
// outside the enumeration.
const char* AnnotationSet::LateTypeOf(kvrhost::SetKind iKind) {
  switch (iKind) {
  case kvrhost::SetKind::Light:
    return "KVRTPSLightSet";
  case kvrhost::SetKind::Result:
    return "KVRTPSResultSet";
  case kvrhost::SetKind::K1Part:
    return "KVR_*TOLERANC_TOLP";
  case kvrhost::SetKind::K1Assembly:
    return "KVR_*TOLERANC_TOLA";
  case kvrhost::SetKind::Regular:
    break;
  }
  return "KVRTPSSet";
}

// Kind, late type and markers change together here. Markers are added and not taken back, so going
// from Light to Result leaves both markers added.
void AnnotationSet::SetKind(kvrhost::SetKind iKind) {
  _kind = iKind;
  SetLateType(LateTypeOf(iKind));
  if (iKind == kvrhost::SetKind::Light)
    AddMarker(KVRITPSLightSet::ClassIID);
  else if (iKind == kvrhost::SetKind::Result)
    AddMarker(KVRIQDMResultSet::ClassIID);
  else if (iKind == kvrhost::SetKind::K1Part || iKind == kvrhost::SetKind::K1Assembly)
    AddKindName("KVRElement");
}

HRESULT AnnotationSet::GetConstructedGeometries(KVRITPSList** oList) {
  if (FaultPlan::IsFailing(FaultPoint::SetList))
    return FailList(oList);
  return NewMemberList<KVRITPSListImpl>(_geometries, oList);
}

// Records the call in the log and changes nothing in the set.
HRESULT AnnotationSet::CacheCleared() {
  CallLog::Record("CacheCleared " + DescribeObject(static_cast<KVRIQDMSet*>(this)));
  return S_OK;
}

// The standard is held twice, in the set for GetStandard and in the drafting container. Changing
// it through this method keeps the two equal.
void AnnotationSet::SetStandard(const std::string& iStandard) {
  _standard = iStandard;
  if (DraftingContainer* container = GetDraftingContainerObject())
    container->SetCurrentStandard(iStandard);
}

// The member is held as a plain base pointer, so the class is recovered by a cast that gives null
// when nothing is attached.
DraftingContainer* AnnotationSet::GetDraftingContainerObject() const {
  return dynamic_cast<DraftingContainer*>(_draftingContainer.get());
}

// Overloads are picked by the static type: a view or capture passed as Annotation* would land
// among the annotations and be missing from its own list. There is no check for repeats, so adding
// an object twice lists it twice.
void AnnotationSet::Add(Annotation* iAnnotation) {
  if (!iAnnotation)
    return;
  AddChild(iAnnotation);
  _annotations.push_back(iAnnotation);
  // The index uses the label and collection text the datum has at this moment, so they should be
  // set before it is added.
  if (auto* datum = dynamic_cast<DatumAnnotation*>(iAnnotation))
    IndexDatum(datum);
}

namespace {

// The first UTF-16 unit of a text.
char16_t FirstUnit(const std::string& iText) {
  // The text must not be empty. A byte below 0x80 is a whole character and needs no conversion, so
  // "A" gives u'A' at once. Anything else is converted first; for a character outside the basic
  // plane the result is the first half of a surrogate pair.
  if (static_cast<unsigned char>(iText[0]) < 0x80)
    return static_cast<char16_t>(iText[0]);
  return KVRUnicodeString(iText).GetUnits()[0];
}

} // namespace

// Files the datum under the characters a search for it may begin with. A datum with label "A" and
// collection text "A-B" collects A, A and (, and ends up once under 'A' and once under '('.
void AnnotationSet::IndexDatum(DatumAnnotation* iDatum) {
  std::vector<char16_t> firsts;
  if (!iDatum->Label().empty())
    firsts.push_back(FirstUnit(iDatum->Label()));
  if (!iDatum->CollectionText().empty()) {
    firsts.push_back(FirstUnit(iDatum->CollectionText()));
    firsts.push_back(u'(');
  }
  // The search covers the entries up to i, and reaching position i means the character has not
  // occurred before. Without this test the datum above would be listed twice under 'A'.
  for (std::size_t i = 0; i < firsts.size(); ++i)
    if (std::find(firsts.begin(), firsts.begin() + static_cast<std::ptrdiff_t>(i), firsts[i]) ==
        firsts.begin() + static_cast<std::ptrdiff_t>(i))
      _datumsByFirst[firsts[i]].push_back(iDatum);
  if (iDatum->HasProjection())
    NoteProjected(iDatum);
}

// May be called again for the same datum; the search keeps the list free of repeats.
void AnnotationSet::NoteProjected(DatumAnnotation* iDatum) {
  if (std::find(_projectedDatums.begin(), _projectedDatums.end(), iDatum) == _projectedDatums.end())
    _projectedDatums.push_back(iDatum);
}

// An unknown character gives a shared empty list, so the reference is always valid to read. Unlike
// Annotations(), the result is not filtered for deleted datums, and adding a datum may invalidate
// iterators into it.
const std::vector<DatumAnnotation*>& AnnotationSet::DatumsStartingWith(char16_t iFirst) const {
  static const std::vector<DatumAnnotation*> none;
  auto found = _datumsByFirst.find(iFirst);
  return found == _datumsByFirst.end() ? none : found->second;
}

void AnnotationSet::Add(View* iView) {
  if (!iView)
    return;
  AddChild(iView);
  // Stored as Annotation* so that Members() and the list builder can serve views like annotations.
  // Views() casts back without a check, so nothing but views may enter this list.
  _views.push_back(static_cast<Annotation*>(iView));
}

void AnnotationSet::Add(Capture* iCapture) {
  if (!iCapture)
    return;
  AddChild(iCapture);
  _captures.push_back(static_cast<Annotation*>(iCapture));
}

void AnnotationSet::Add(ConstructedGeometry* iGeometry) {
  if (!iGeometry)
    return;
  AddChild(iGeometry);
  // A geometry goes to the end of both lists. They must hold the same objects: one keeps creation
  // order, the other the order that SetGeometrySetOrder may change.
  _geometries.push_back(iGeometry);
  _geometrySetOrder.push_back(iGeometry);
}

// Accepts an incomplete or faulty order and still ends with each geometry listed. With geometries
// g1, g2, g3 and the order g3, x, g3, the first loop keeps g3 and drops the stranger and the
// repeat; the second appends g1 and g2, giving g3, g1, g2.
void AnnotationSet::SetGeometrySetOrder(const std::vector<ConstructedGeometry*>& iOrder) {
  std::vector<ConstructedGeometry*> order;
  for (ConstructedGeometry* geometry : iOrder)
    if (std::find(_geometries.begin(), _geometries.end(), geometry) != _geometries.end() &&
        std::find(order.begin(), order.end(), geometry) == order.end())
      order.push_back(geometry);
  for (ConstructedGeometry* geometry : _geometries)
    if (std::find(order.begin(), order.end(), geometry) == order.end())
      order.push_back(geometry);
  _geometrySetOrder = std::move(order);
}

HRESULT AnnotationSet::CreateView(KVRBaseUnknown*, const KVRMathPlane& iPlane, int iKind,
                                  int iFirst, int iSecond, int iThird, KVRBaseUnknown*,
                                  KVRITPSView** oView) {
  if (oView)
    *oView = nullptr;
  // A deleted set refuses before anything is logged or created.
  if (IsNull())
    return E_FAIL;
  // Formats a point or direction for the log. With %g a number takes at most 13 characters, so
  // three of them and the punctuation need about 45, well within the buffer.
  const auto text = [](const auto& iValue) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%g, %g, %g)", iValue.GetX(), iValue.GetY(),
                  iValue.GetZ());
    return std::string(buffer);
  };
  CallLog::Record("CreateView " + Name().ConvertToUTF8() + " " + std::to_string(iKind) + " " +
                  std::to_string(iFirst) + " " + std::to_string(iSecond) + " " +
                  std::to_string(iThird) + " o " + text(iPlane.GetOrigin()) + " d1 " +
                  text(iPlane.GetFirstDirection()) + " d2 " + text(iPlane.GetSecondDirection()));
  KVRBaseUnknown_var holder;
  // The number is one more than the count of live views, so a set with two gets "View.3".
  auto* view = new View("View." + std::to_string(Views().size() + 1));
  holder.Attach(static_cast<KVRBaseUnknown*>(static_cast<Annotation*>(view)));
  view->Plane(iPlane);
  // The plane is set before this, so the view is complete when it joins the set. It stays there
  // even when the caller passes no out pointer or the query below fails.
  Add(view);
  if (!oView)
    return S_OK;
  return KVROmxQI(holder.get(), KVRITPSView::ClassIID, reinterpret_cast<void**>(oView));
}

std::vector<View*> AnnotationSet::Views() const {
  std::vector<View*> views;
  for (Annotation* view : Members(_views))
    views.push_back(static_cast<View*>(view));
  return views;
}

std::vector<Capture*> AnnotationSet::Captures() const {
  std::vector<Capture*> captures;
  for (Annotation* capture : Members(_captures))
    captures.push_back(static_cast<Capture*>(capture));
  return captures;
}

// Keeps the stored order and drops deleted members. Entries are used without a null check because
// the Add overloads turn null away.
std::vector<Annotation*> AnnotationSet::Members(const std::vector<Annotation*>& iList) {
  std::vector<Annotation*> members;
  members.reserve(iList.size());
  for (Annotation* member : iList)
    if (!member->IsNull())
      members.push_back(member);
  return members;
}

std::vector<Annotation*> AnnotationSet::Annotations() const {
  return Members(_annotations);
}

HRESULT AnnotationSet::GetAnnotations(KVRITPSList** oList) {
  if (FaultPlan::IsFailing(FaultPoint::SetList))
    return FailList(oList);
  return NewMemberList<KVRITPSListImpl>(_annotations, oList);
}

HRESULT AnnotationSet::GetAnnotationsAnswering(const IID& iIID, KVRITPSList** oList) {
  HRESULT hr = KVRCreateKVRITPSList(oList);
  if (FAILED(hr))
    return hr;
  for (Annotation* annotation : Annotations()) {
    IUnknown_var answer;
    // The query is just a test: its answer is released on each round, and the annotation itself
    // goes into the list.
    if (SUCCEEDED(annotation->QueryInterface(iIID, answer.Out())))
      (*oList)->Append(annotation);
  }
  return S_OK;
}

HRESULT AnnotationSet::GetViews(KVRITPSList** oList) {
  if (FaultPlan::IsFailing(FaultPoint::SetList))
    return FailList(oList);
  return NewMemberList<KVRITPSListImpl>(_views, oList);
}

HRESULT AnnotationSet::GetCaptures(KVRIUnknownList** oList) {
  HRESULT hr = KVRCreateKVRIUnknownList(oList);
  if (FAILED(hr))
    return hr;
  for (Annotation* capture : Members(_captures))
    (*oList)->Append(static_cast<KVRITPS*>(capture));
  return S_OK;
}

HRESULT AnnotationSet::GetGeometries(KVRITPSGeometryList** oList) {
  return NewMemberList<KVRITPSGeometryListImpl>(_geometries, oList);
}

// Returns the same live geometries as GetGeometries, but in the order set by SetGeometrySetOrder.
HRESULT AnnotationSet::GetGeometriesInSetOrder(KVRITPSGeometryList** oList) {
  return NewMemberList<KVRITPSGeometryListImpl>(_geometrySetOrder, oList);
}

HRESULT AnnotationSet::GetComponents(KVRIUnknownList** oList) {
  HRESULT hr = KVRCreateKVRIUnknownList(oList);
  if (FAILED(hr))
    return hr;
  // Walks the child features instead of the typed lists, so annotations, views, captures and
  // geometries come out together in child order.
  for (Feature* child : Children())
    if (child && !child->IsNull())
      (*oList)->Append(static_cast<KVRISpecObject*>(child));
  return S_OK;
}

HRESULT AnnotationSet::GetIntFlag(int* oFlag) {
  if (!oFlag)
    return E_INVALIDARG;
  // With no flag stored the output is left as it was and the call still succeeds, so the caller
  // should initialise its variable.
  if (_intFlag)
    *oFlag = *_intFlag;
  return S_OK;
}

HRESULT AnnotationSet::Get3DVisuMode(KVRBoolean* oMode) {
  if (!oMode)
    return E_INVALIDARG;
  *oMode = _3DMode;
  return S_OK;
}

HRESULT AnnotationSet::Set3DVisuMode(KVRBoolean iMode) {
  // Any nonzero input is stored as 1, so readers can compare with 0 and 1.
  _3DMode = iMode ? 1 : 0;
  return S_OK;
}

HRESULT AnnotationSet::GetWorkbenchContext(int* oContext) {
  if (!oContext)
    return E_INVALIDARG;
  *oContext = _workbenchContext;
  return S_OK;
}

HRESULT AnnotationSet::SetWorkbenchContext(int iContext) {
  _workbenchContext = iContext;
  return S_OK;
}

HRESULT AnnotationSet::GetTTRSList(KVRITTRSList** oList) {
  HRESULT hr = KVRCreateKVRITTRSList(oList);
  if (FAILED(hr))
    return hr;
  TTRSContainer* container = TTRSContainer::Of(GetDocument());
  // A document without a TTRS container is no error: the caller gets an empty list and S_OK.
  if (!container)
    return S_OK;
  // The container holds the TTRS of the whole document, so ownership is tested for each one. The
  // cast gives both sides of the comparison the same base type.
  for (TTRS* ttrs : container->AllTTRS())
    if (!ttrs->IsNull() && ttrs->OwnerSet() == static_cast<Feature*>(this))
      (*oList)->Append(ttrs);
  return S_OK;
}

HRESULT AnnotationSet::GetStandard(wchar_t** oName) {
  return HandOutWideText(KVRUnicodeString(_standard), oName);
}

HRESULT AnnotationSet::GetDraftingContainer(KVRBaseUnknown** oContainer) {
  if (!oContainer)
    return E_INVALIDARG;
  *oContainer = _draftingContainer.get();
  if (!*oContainer)
    return E_FAIL;
  (*oContainer)->AddRef();
  return S_OK;
}

HRESULT AnnotationSet::IsAssemblySet(KVRBoolean* oAssembly) {
  if (!oAssembly)
    return E_INVALIDARG;
  // The stored assembly mark decides alone when it is set. Otherwise the set needs a product and a
  // document that is not a part: a set with a product in a part document gives 0.
  auto* product = Product();
  Document* document = GetDocument();
  *oAssembly = _assembly || (product && document && !document->IsPart()) ? 1 : 0;
  return S_OK;
}

HRESULT AnnotationSet::GetCGList(KVRIUnknownList** oList) {
  if (FaultPlan::IsFailing(FaultPoint::SetList)) {
    if (oList)
      *oList = nullptr;
    return E_FAIL;
  }
  // Lists the same geometries as GetConstructedGeometries, in the same order, but as a list of
  // plain unknown pointers.
  return NewMemberList<KVRIUnknownListImpl>(_geometries, oList);
}

HRESULT AnnotationSet::GetGeometricFactory(KVRGeoFactory** oFactory) {
  if (!oFactory)
    return E_INVALIDARG;
  *oFactory = nullptr;
  TTRSContainer* container = TTRSContainer::Of(GetDocument());
  if (!container)
    return E_FAIL;
  // The factory belongs to the TTRS container, so sets of one document share it and nothing is
  // created here.
  return HandOut(static_cast<KVRBaseUnknown*>(&container->Geometry()), oFactory);
}

HRESULT AnnotationSet::GetCellToRGELookup(KVRBaseUnknown** oLookup) {
  if (!oLookup)
    return E_INVALIDARG;
  *oLookup = nullptr;
  TTRSContainer* container = TTRSContainer::Of(GetDocument());
  if (!container)
    return E_FAIL;
  KVRBaseUnknown_var lookup;
  // A new lookup is made on each call. The holder drops the first reference on return, leaving the
  // caller with the one handed out.
  lookup.Attach(static_cast<KVRBaseUnknown*>(new CellRGELookup(container)));
  return HandOutHeld(lookup.get(), oLookup);
}

HRESULT AnnotationSet::GetRootObject(KVRBaseUnknown** oRoot) {
  if (!oRoot)
    return E_INVALIDARG;
  *oRoot = nullptr;
  Document* document = GetDocument();
  // In a part document the root is the part feature. Outside one, or when the part has no feature
  // yet, it is the product of the set.
  KVRBaseUnknown* root = document && document->IsPart() && document->PartFeature()
                             ? static_cast<KVRBaseUnknown*>(document->PartFeature())
                             : Product();
  if (!root)
    return E_FAIL;
  *oRoot = root;
  root->AddRef();
  return S_OK;
}

HRESULT AnnotationSet::GetDynamicRGEManager(IUnknown** oManager) {
  if (!oManager)
    return E_INVALIDARG;
  *oManager = nullptr;
  const RGEManagerProvider* provider = GetRGEManagerProvider();
  // Tested before the stored manager is looked at, so a set that is barred or deleted gives none,
  // even if one was made earlier.
  if (_noRGEManager || IsNull())
    return E_FAIL;
  // The provider is asked on first need and its manager is kept for later calls, which then work
  // without a provider. After a failure with nothing stored, the next call asks again.
  if (!_rgeManager && (!provider || FAILED((*provider)(this, _rgeManager.OutTyped()))))
    return E_FAIL;
  // Covers a provider that reports success but delivers no manager.
  if (!_rgeManager)
    return E_FAIL;
  *oManager = _rgeManager.get();
  _rgeManager->AddRef();
  return S_OK;
}

HRESULT AnnotationSet::GetProduct(KVRIProduct** oProduct) {
  return HandOut(Product(), oProduct);
}

// Counts live annotations alone: a set that holds just views, captures or geometries answers 0.
HRESULT AnnotationSet::HasAnnotations(KVRBoolean* oHas) {
  if (!oHas)
    return E_INVALIDARG;
  *oHas = Annotations().empty() ? 0 : 1;
  return S_OK;
}

} // namespace kvrhost

using kvrhost::AnnotationSet;
KVR_IMPLEMENT_CLASS(AnnotationSet, Implementation, "KVRTPSSet")
