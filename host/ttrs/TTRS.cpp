/*
 * Implements a tree node whose components are RGEs or further TTRS. Class, reference geometry and
 * planes are not cached: each request combines the elements of the components from the leaves up,
 * then lays the user's class and canonical parameters over the result. The first two components
 * sit in the object itself, while longer lists and seldom-used data live in a block that Rare()
 * makes on first need and that readers test for null. Links to components and to the represented
 * TTRS are also entered in LinkIndex, which must change together with the members.
 */
#include "ttrs/TTRS.h"

#include "feature/LinkIndex.h"
#include "geometry/AxisSystem.h"
#include "fixture/CallLog.h"
#include "drafting/DraftingConnector.h"
#include "fixture/FaultPlan.h"
#include "geometry/AxisSystem.h"
#include "om/KVRRegistration.h"
#include "system/KVRRawCollint.h"
#include "ttrs/KVRITTRSAdvanced.h"
#include "ttrs/CGGeometry.h"
#include "ttrs/KVRMathRGE.h"
#include "vis/KVRNotification.h"
#include "ttrs/RGE.h"
#include "ttrs/TTRSAdvanced.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace kvrhost {

// The walks query every TTRS of a tree: answered without the model object's refinement, a
// query reads only the line that holds the TTRS's interfaces and object-modeler part.
TTRS::TTRS(const std::string& iName, int iCompositionKind)
    : Feature("KVRMmrTTRS", iName), _kind(iCompositionKind) {
  AnswerAsTheObjectModeler();
}

void TTRS::AddComponent(Feature* iComponent) {
  if (!iComponent)
    return;
  KVRBaseUnknown_var component(static_cast<KVRBaseUnknown*>(iComponent));
  // The position is computed before the component is stored and counts from 1: with two components
  // held, the third is entered as 3.
  LinkIndex::Add(component.get(), static_cast<KVRBaseUnknown*>(this), "Components",
                 static_cast<int>(Components().size()) + 1);
  if (!_rare || _rare->manyComponents.empty()) {
    for (KVRBaseUnknown_var& slot : _twoComponents)
      if (!slot) {
        slot = std::move(component);
        return;
      }
    // The third component moves the first two into the list, ahead of itself, so A, B and then C
    // read back in that order. The slots must be empty afterwards, because Components() looks at
    // them first.
    for (KVRBaseUnknown_var& slot : _twoComponents)
      Rare().manyComponents.push_back(std::move(slot));
  }
  // The block exists at this point: either its list already held components, or the loop above has
  // just made it through Rare().
  _rare->manyComponents.push_back(std::move(component));
}

int TTRS::IsFeatureOfSize() {
  // The question goes through a query for the advanced interface, whose implementation holds the
  // answer. A missing interface or a failed call counts as 0, and any nonzero answer becomes 1.
  KVRITTRSAdvanced_var advanced = static_cast<KVRITTRS*>(this);
  int answer = 0;
  if (!advanced || FAILED(advanced->GetFeatureOfSize(&answer)))
    return 0;
  return answer ? 1 : 0;
}

HRESULT TTRS::AddRelatedTTRS(KVRITTRS* iRelated) {
  if (!iRelated)
    return E_INVALIDARG;
  CallLog::Record("AddRelatedTTRS " + DescribeObject(static_cast<KVRITTRS*>(this)) + " " +
                  DescribeObject(iRelated));
  Rare().related.emplace_back(iRelated->GetImpl());
  return S_OK;
}

std::vector<KVRBaseUnknown*> TTRS::RelatedTTRS() const {
  std::vector<KVRBaseUnknown*> related;
  // Entries whose object no longer answers are passed over but stay in the list. The pointers
  // returned carry no reference of their own.
  if (_rare)
    for (const KVRBaseUnknown_WR& entry : _rare->related)
      if (KVRBaseUnknown* ttrs = entry.Get())
        related.push_back(ttrs);
  return related;
}

// Call this to write; methods that only read test _rare instead, so that asking a question does
// not allocate the block.
TTRSRareLinks& TTRS::Rare() {
  if (!_rare)
    _rare = std::make_unique<TTRSRareLinks>();
  return *_rare;
}

// Replaces both values, so leaving the second one empty drops a value set earlier. With 0x8 now
// and 0x200 after the update, GetClassFlags answers 0x8 until an Update succeeds and 0x200 from
// then on.
void TTRS::SetClassFlags(unsigned int iFlags, std::optional<unsigned int> iAfterUpdate) {
  Rare().classFlags = iFlags;
  Rare().classFlagsAfterUpdate = iAfterUpdate;
}

HRESULT TTRS::GetClassFlags(unsigned int* oFlags) {
  if (!oFlags)
    return E_INVALIDARG;
  // Flags set explicitly win over the computed ones, even when they are 0.
  if (_rare && _rare->classFlags) {
    *oFlags = *_rare->classFlags;
    return S_OK;
  }
  // Computed from the supports of its RGE, through its TTRS for a TTRS of TTRS.
  unsigned int flags = 0;
  std::vector<TTRS*> pending{this};
  std::vector<TTRS*> seen;
  while (!pending.empty()) {
    TTRS* ttrs = pending.back();
    pending.pop_back();
    // A TTRS reached along two paths is scanned once. The check also ends the walk if components
    // ever lead back to one already seen.
    if (std::find(seen.begin(), seen.end(), ttrs) != seen.end())
      continue;
    seen.push_back(ttrs);
    for (TTRS* component : ttrs->ComponentTTRS())
      pending.push_back(component);
    for (RGE* rge : ttrs->ComponentRGE()) {
      KVRBaseUnknown_var support;
      rge->GetSupport(support);
      KVRBaseUnknown* object = support ? support->GetImpl() : nullptr;
      // The bits add up over the tree: one axis system and one face give 0x208. A null support
      // counts with the non-axis supports, and 0x10 is left for a tree in which no RGE was found.
      flags |= dynamic_cast<AxisSystem*>(object) ? 0x8u : 0x200u;
    }
  }
  *oFlags = flags ? flags : 0x10u;
  return S_OK;
}

HRESULT TTRS::GetOwnPlane(KVRMathPlane& oPlane) {
  // A stored plane is answered without looking at the components, so it serves even a TTRS whose
  // computed class is none.
  if (_rare && _rare->ownPlane) {
    oPlane = *_rare->ownPlane;
    return S_OK;
  }
  const TTRSElement element = Element();
  if (element.cls == KVRMmrNoClass)
    return E_FAIL;
  oPlane = element.plane;
  return S_OK;
}

HRESULT TTRS::Update() {
  const HRESULT result = Feature::Update();
  // The prepared flags take effect only after the base update succeeded. They are not cleared, so
  // each later successful update applies them again.
  if (SUCCEEDED(result) && _rare && _rare->classFlagsAfterUpdate)
    _rare->classFlags = *_rare->classFlagsAfterUpdate;
  return result;
}

// Returns a view into this object's own storage, not a copy. AddComponent can move the components
// from the slots to the list or make the list grow, so do not keep the view across that call.
std::span<const KVRBaseUnknown_var> TTRS::Components() const {
  // The slots first: they are on the line the walks read, the block is not.
  if (_twoComponents[0])
    return {_twoComponents, _twoComponents[1] ? 2u : 1u};
  if (_rare)
    return _rare->manyComponents;
  return {};
}

std::vector<TTRS*> TTRS::ComponentTTRS() const {
  std::vector<TTRS*> result;
  for (const KVRBaseUnknown_var& component : Components())
    if (auto* ttrs = dynamic_cast<TTRS*>(component.get()))
      result.push_back(ttrs);
  return result;
}

std::vector<RGE*> TTRS::ComponentRGE() const {
  std::vector<RGE*> result;
  for (const KVRBaseUnknown_var& component : Components())
    if (auto* rge = dynamic_cast<RGE*>(component.get()))
      result.push_back(rge);
  return result;
}

// Only components of the same container count: the removal check looks at the TTRS of the
// removed TTRS's own container.
void TTRS::HoldComponents() {
  // Counts, on each component, how many TTRS hold it. Delete gives the count back under the same
  // two conditions, so a change to one of the loops must be made in the other.
  for (TTRS* component : ComponentTTRS())
    if (component != this && component->GetContainer() == GetContainer())
      ++component->_holders;
}

void TTRS::Delete() {
  // A TTRS that is already null has nothing to give back. The release comes before
  // Feature::Delete, and a count at zero is not lowered further, which covers a TTRS whose
  // components were never held.
  if (!IsNull())
    for (TTRS* component : ComponentTTRS())
      if (component != this && component->GetContainer() == GetContainer() &&
          component->_holders > 0)
        --component->_holders;
  Feature::Delete();
}

void TTRS::SetRepresented(TTRS* iRepresented) {
  // The old link must go before _represented is overwritten, since Represented() reads that member
  // to find it. Passing null only removes the link and clears the member.
  if (TTRS* previous = Represented())
    LinkIndex::Remove(static_cast<KVRBaseUnknown*>(previous), static_cast<KVRBaseUnknown*>(this),
                      "RepresentedTTRS");
  if (iRepresented)
    LinkIndex::Add(static_cast<KVRBaseUnknown*>(iRepresented), static_cast<KVRBaseUnknown*>(this),
                   "RepresentedTTRS", 0);
  _represented = static_cast<KVRBaseUnknown*>(static_cast<Feature*>(iRepresented));
  if (iRepresented)
    iRepresented->AddPointingObject(static_cast<Feature*>(this));
}

void TTRS::AddPointingObject(KVRBaseUnknown* iObject) {
  std::vector<KVRBaseUnknown_WR>& known = Rare().pointing;
  // An object is listed once, however often it is added. An early return is fine for _pointed,
  // which was set when the first entry went in.
  for (const KVRBaseUnknown_WR& pointing : known)
    if (pointing.Get() == iObject)
      return;
  known.emplace_back(iObject);
  _pointed = true;
}

KVRListValKVRBaseUnknown_var* TTRS::ListPointingObjects(const IID& iIID) {
  // Most TTRS of a model are pointed at by nothing: no list to make and drop, and the walks
  // that ask each TTRS of a tree read no more of it.
  if (!_pointed)
    return nullptr;
  auto* list = new KVRListValKVRBaseUnknown_var;
  // _rare needs no test here: _pointed becomes true only in AddPointingObject, after Rare() has
  // made the block.
  for (const KVRBaseUnknown_WR& pointing : _rare->pointing) {
    KVRBaseUnknown* object = pointing.Get();
    if (!object)
      continue;
    // The answer is only tested: the object goes into the list, and the reference the query
    // took is given back through the object, whose count all its interfaces share.
    void* answered = nullptr;
    if (SUCCEEDED(object->QueryInterface(iIID, &answered)) && answered) {
      object->Release();
      list->Append(KVRBaseUnknown_var(object));
    }
  }
  // No match gives the same null as no pointing object at all, so a list that is returned holds at
  // least one entry.
  if (list->Size() == 0) {
    delete list;
    return nullptr;
  }
  return list;
}

TTRS* TTRS::Represented() const {
  return dynamic_cast<TTRS*>(_represented.Get());
}

TTRSElement TTRS::Element() const {
  std::vector<TTRSElement> elements;
  // The composition kind decides which components count: on RGE the component TTRS are ignored,
  // otherwise the component RGE are.
  if (_kind == OnRGE) {
    for (RGE* rge : ComponentRGE())
      elements.push_back(rge->Element());
  } else {
    // Composition has no cycle: components are made before the TTRS that holds them.
    for (TTRS* ttrs : ComponentTTRS())
      elements.push_back(ttrs->Element());
  }
  TTRSElement element = TTRSRules::Combine(elements);
  // Replaces the class alone; point, line and plane stay as combined unless the parameters below
  // move them.
  if (_userClass != kNoUserClass)
    element.cls = static_cast<KVRMmrTTRSClass>(_userClass);
  // A user-stated TTRS stands where its canonical parameters put it.
  if (_parameters && _canonicity != KVRTTRSComputed) {
    // Entries 1 to 3 are the point and 4 to 6 the direction; 0 and 7 are not read here. With (10,
    // 0, 5) and (0, 0, 1), the line runs through (10, 0, 5) along Z and the plane is z = 5.
    const std::array<double, 8>& p = *_parameters;
    const KVRMathPoint point(p[1], p[2], p[3]);
    const KVRMathVector direction(p[4], p[5], p[6]);
    element.point = point;
    // Without a direction, as when only the point was set, the point moves but the combined line
    // and plane stay.
    if (direction.Norm() > 0) {
      element.line = KVRMathLine(point, direction);
      element.plane = KVRMathPlane(point, direction);
    }
  }
  return element;
}

KVRMmrTTRSClass TTRS::Class() const {
  return Element().cls;
}

HRESULT TTRS::GetInvarianceClass(int* oClass) {
  if (!oClass)
    return E_FAIL;
  *oClass = KVRMmrNoClass;
  *oClass = Class();
  return S_OK;
}

// Answers 0 or -1 rather than an HRESULT. The output is null on each failure after the pointer
// check, including a TTRS without a class.
int TTRS::GetReferenceGeometry(KVRTTRSReferenceGeometry** oRecord) {
  if (!oRecord)
    return -1;
  *oRecord = nullptr;
  if (FaultPlan::IsFailing(FaultPoint::MRGE))
    return -1;
  TTRSElement element = Element();
  if (element.cls == KVRMmrNoClass)
    return -1;
  *oRecord = new KVRTTRSReferenceGeometry(element.Record());
  return 0;
}

HRESULT TTRS::GetComponents(KVRListValKVRBaseUnknown_var& oComponents) {
  // Appends to what the caller's list already holds; it is not emptied first.
  for (const KVRBaseUnknown_var& component : Components())
    oComponents.Append(component);
  return S_OK;
}

HRESULT TTRS::GetZKBIdPaths(KVRRawCollPV* oPaths) {
  if (!oPaths)
    return E_INVALIDARG;
  for (const KVRBaseUnknown_var& component : Components()) {
    if (auto* ttrs = dynamic_cast<TTRS*>(component.get())) {
      // Nested TTRS write into the same collection, so the paths come out depth first in component
      // order.
      ttrs->GetZKBIdPaths(oPaths);
      continue;
    }
    auto* rge = dynamic_cast<RGE*>(component.get());
    const Attribute* ids = rge ? rge->Attributes().Find("TTRSZKBId") : nullptr;
    const Attribute* prefix = rge ? rge->Attributes().Find("TTRSZKBIdPart") : nullptr;
    const auto* idValues = ids ? std::get_if<std::vector<int>>(&ids->value) : nullptr;
    const auto* prefixValues = prefix ? std::get_if<std::vector<int>>(&prefix->value) : nullptr;
    // Each id makes one path, the prefix values followed by the id: prefix 4, 7 with ids 1, 2
    // gives 4, 7, 1 and 4, 7, 2. An absent attribute, or one of another type, counts as empty, so
    // no ids means no path and no prefix means a path of the id alone.
    for (int id : idValues ? *idValues : std::vector<int>{}) {
      auto* path = new KVRRawCollint;
      for (int value : prefixValues ? *prefixValues : std::vector<int>{})
        path->Append(value);
      path->Append(id);
      oPaths->Append(path);
    }
  }
  return S_OK;
}

HRESULT TTRS::GetRepresentedTTRS(KVRITTRS** oRepresented) {
  if (!oRepresented)
    return E_FAIL;
  *oRepresented = nullptr;
  if (TTRS* represented = Represented()) {
    *oRepresented = represented;
    // The caller receives a reference of its own. A TTRS that represents nothing still answers
    // S_OK, with a null pointer.
    represented->AddRef();
  }
  return S_OK;
}

HRESULT TTRS::FirstIntegerOperation(int iValue) {
  CallLog::Record("FirstIntegerOperation " + Name().ConvertToUTF8() + " " + std::to_string(iValue));
  return S_OK;
}

HRESULT TTRS::SecondIntegerOperation(int iValue) {
  CallLog::Record("SecondIntegerOperation " + Name().ConvertToUTF8() + " " +
                  std::to_string(iValue));
  return S_OK;
}

HRESULT TTRS::GetStatusMask(unsigned int* oMask) {
  if (!oMask)
    return E_INVALIDARG;
  *oMask = _statusMask;
  return S_OK;
}

HRESULT TTRS::GetMathematicalRGE(KVRMathRGE** oRGE) {
  if (!oRGE)
    return E_INVALIDARG;
  *oRGE = nullptr;
  const TTRSElement element = Element();
  if (element.cls == KVRMmrNoClass)
    return E_FAIL;
  *oRGE = new KVRMathRGE(element.cls, element.point, element.line, element.plane);
  return S_OK;
}

HRESULT TTRS::GetParameter(const char* iName, double oValues[6]) {
  if (!iName || !oValues)
    return E_FAIL;
  TTRSElement element = Element();
  auto write = [&](const KVRMathPoint& iPoint, const KVRMathVector& iVector) {
    // The layout is three coordinates of the point, then three of the vector. When name and class
    // do not match, nothing is written.
    iPoint.GetCoord(oValues);
    iVector.GetCoord(oValues + 3);
  };
  // Only the elements that carry the class are answered: a point for spherical and revolute
  // TTRS, a line for cylindrical, prismatic and revolute ones, a plane for planar and
  // prismatic ones.
  const int cls = element.cls;
  if (std::strcmp(iName, "MRGEPoint") == 0 && (cls == KVRMmrSpherical || cls == KVRMmrRevolute))
    write(element.point, KVRMathVector());
  else if (std::strcmp(iName, "MRGELine") == 0 &&
           (cls == KVRMmrCylindrical || cls == KVRMmrPrismatic || cls == KVRMmrRevolute))
    write(element.line.GetOrigin(), element.line.GetDirection());
  else if (std::strcmp(iName, "MRGEPlane") == 0 && (cls == KVRMmrPlanar || cls == KVRMmrPrismatic))
    write(element.plane.GetOrigin(), element.plane.GetNormal());
  else
    return E_FAIL;
  return S_OK;
}

HRESULT TTRS::GetCanonicityType(KVRTTRSCanonicityRespecType* oType) {
  if (!oType)
    return E_FAIL;
  *oType = _canonicity;
  return S_OK;
}

HRESULT TTRS::SetCanonicityType(KVRTTRSCanonicityRespecType iType, int iCheck) {
  if (iType != KVRTTRSComputed && iType != KVRTTRSUserDefined &&
      iType != KVRTTRSUserDefinedElement)
    return E_FAIL;
  // Only a change to a user type can be refused, and only when the caller asks for the check;
  // going back to computed passes.
  if (iCheck && iType != KVRTTRSComputed && _refusesRespecification)
    return E_FAIL;
  _canonicity = iType;
  // The user's class is dropped, but the canonical parameters are kept: Element ignores them while
  // the type is computed and uses them again once a user type is set.
  if (iType == KVRTTRSComputed)
    _userClass = kNoUserClass;
  return S_OK;
}

HRESULT TTRS::SetCanonicalParameter(int iIndex, double iValue) {
  if (iIndex < 1 || iIndex > 7)
    return E_FAIL;
  // Eight entries let the indices 1 to 7 be used directly, with 0 left over. The array starts
  // zeroed, so after the first write CanonicalParameter answers 0 for the ones not yet set.
  if (!_parameters)
    _parameters = std::make_unique<std::array<double, 8>>();
  (*_parameters)[static_cast<std::size_t>(iIndex)] = iValue;
  return S_OK;
}

std::optional<double> TTRS::CanonicalParameter(int iIndex) const {
  if (!_parameters || iIndex < 1 || iIndex > 7)
    return std::nullopt;
  return (*_parameters)[static_cast<std::size_t>(iIndex)];
}

HRESULT TTRS::GetRespecificationState(int* oState) {
  if (!oState)
    return E_FAIL;
  *oState = _respecificationState;
  return S_OK;
}

HRESULT TTRS::GetCanonicity(int* oValue) {
  if (!oValue)
    return E_INVALIDARG;
  KVRITTRSAdvanced_var advanced(static_cast<KVRITTRS*>(this));
  // The code is kept by the advanced object, not by this one. A result of 0 can mean that there is
  // no such object or that it has no code set.
  auto* codes = dynamic_cast<TTRSAdvanced*>(advanced.get());
  *oValue = codes ? codes->Codes().canonicity.value_or(0) : 0;
  return S_OK;
}

HRESULT TTRS::GetRepresentationStatus(int* oStatus) {
  if (!oStatus)
    return E_FAIL;
  *oStatus = _representationStatus;
  return S_OK;
}

HRESULT TTRS::SetModeOperation(int iMode) {
  if (iMode != 1 && iMode != 2)
    return E_FAIL;
  _modeOperation = iMode;
  return S_OK;
}

HRESULT TTRS::SetTTRSClass(KVRMmrTTRSClass iClass) {
  // SetCanonicityType(KVRTTRSUserDefined) must come first. KVRMmrNoClass itself is accepted, and
  // then the methods that need a class, such as GetReferenceGeometry, fail.
  if (_canonicity != KVRTTRSUserDefined || iClass < KVRMmrSpherical || iClass > KVRMmrNoClass)
    return E_FAIL;
  _userClass = iClass;
  return S_OK;
}


namespace {

// The TTRS that a parameter list of the support query names first, or null.
TTRS* FirstTTRSOf(KVRRawCollPV* iParameters) {
  if (!iParameters || iParameters->Size() < 1 || !(*iParameters)[1])
    return nullptr;
  // The collection counts from 1 and holds untyped pointers. An entry must have been stored as a
  // KVRITTRS pointer, because this cast makes no address adjustment or check.
  auto* given = static_cast<KVRITTRS*>((*iParameters)[1]);
  return dynamic_cast<TTRS*>(given->GetImpl());
}

} // namespace

HRESULT TTRS::IsCGTypeSupported(int iType, unsigned char* oSupported) {
  if (!oSupported || IsNull())
    return E_FAIL;
  *oSupported = CGEvaluation::Evaluate(iType, this) ? 1 : 0;
  return S_OK;
}

HRESULT TTRS::GetCGGeometry(int iType, KVRRawCollPV* iParameters, KVRMathPoint** oPoint,
                            KVRMathLine** oLine, KVRMathPlane** oPlane, KVRRawCollPV*,
                            unsigned char* oSupported, int) {
  // The geometry outputs are optional, and those given are cleared before the first failure
  // return, so the caller can test them after an error.
  if (oPoint)
    *oPoint = nullptr;
  if (oLine)
    *oLine = nullptr;
  if (oPlane)
    *oPlane = nullptr;
  if (!oSupported || IsNull())
    return E_FAIL;
  CGEvaluationInputs inputs;
  inputs.second = FirstTTRSOf(iParameters);
  const std::optional<CGGeometry> geometry = CGEvaluation::Evaluate(iType, this, inputs);
  *oSupported = geometry ? 1 : 0;
  // A type that cannot be evaluated is no error: the result is S_OK with *oSupported at 0, so
  // callers must look at that flag.
  if (!geometry)
    return S_OK;
  switch (geometry->kind) {
  case CGGeometry::Kind::Point:
    if (oPoint)
      *oPoint = new KVRMathPoint(geometry->point);
    break;
  case CGGeometry::Kind::Line:
    if (oLine)
      *oLine = new KVRMathLine(geometry->point, geometry->direction);
    break;
  case CGGeometry::Kind::Plane:
    if (oPlane)
      *oPlane = new KVRMathPlane(geometry->point, geometry->direction);
    break;
  // Both kinds fill two outputs from the same data, the point and the line through it along the
  // direction; the plane stays null.
  case CGGeometry::Kind::Circle:
  case CGGeometry::Kind::Cylinder:
    if (oPoint)
      *oPoint = new KVRMathPoint(geometry->point);
    if (oLine)
      *oLine = new KVRMathLine(geometry->point, geometry->direction);
    break;
  }
  return S_OK;
}

HRESULT TTRS::GetAxis(KVRMathPoint& oOrigin, KVRMathVector& oFirst,
                               KVRMathVector& oSecond) {
  TTRS* ttrs = this;
  if (IsNull())
    return E_FAIL;
  // The first direct RGE that leads to an axis system decides. Component TTRS are not searched, so
  // a TTRS of TTRS gets its directions from the combined plane below.
  for (RGE* rge : ttrs->ComponentRGE()) {
    KVRBaseUnknown_var support;
    rge->GetSupport(support);
    KVRBaseUnknown* object = support ? support->GetImpl() : nullptr;
    // A connector stands for the feature it points at.
    if (auto* connector = dynamic_cast<DraftingConnector*>(object)) {
      KVRBaseUnknown_var pointed;
      connector->GetPointedObject(pointed.OutTyped());
      object = pointed ? pointed->GetImpl() : nullptr;
    }
    if (auto* axisSystem = dynamic_cast<AxisSystem*>(object)) {
      const KVRMathAxis& axis = axisSystem->Axis();
      oOrigin = axis.GetOrigin();
      oFirst = axis.GetFirstDirection();
      oSecond = axis.GetSecondDirection();
      // Normalizes the caller's copies; the axis system keeps its own vectors.
      oFirst.Normalize();
      oSecond.Normalize();
      return S_OK;
    }
  }
  const TTRSElement element = ttrs->Element();
  if (element.cls == KVRMmrNoClass)
    return E_FAIL;
  oOrigin = element.plane.GetOrigin();
  element.plane.GetDirections(oFirst, oSecond);
  return S_OK;
}

HRESULT TTRS::GetCGPlacement(int iType, KVRMathPoint& oOrigin, KVRMathVector& oDirection,
                             KVRMathVector& oSecondDirection) {
  if (IsNull())
    return E_FAIL;
  // Evaluated without a second TTRS, unlike GetCGGeometry, which can take one from its parameters.
  // The outputs are untouched on failure.
  std::optional<CGGeometry> geometry = CGEvaluation::Evaluate(iType, this);
  if (!geometry)
    return E_FAIL;
  oOrigin = geometry->point;
  oDirection = geometry->direction;
  // Any unit direction normal to the first: the plane through the origin normal to it gives one.
  oSecondDirection = KVRMathPlane(geometry->point, geometry->direction).GetFirstDirection();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::TTRS;
KVR_IMPLEMENT_CLASS(TTRS, Implementation, "KVRMmrTTRS")
