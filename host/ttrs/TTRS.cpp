#include "ttrs/TTRS.h"

#include "fixture/CallLog.h"
#include "fixture/FaultPlan.h"
#include "om/KVRRegistration.h"
#include "ttrs/KVRMathRGE.h"
#include "ttrs/RGE.h"

#include <cstring>
#include <string>

namespace kvrhost {

TTRS::TTRS(const std::string& iName, int iCompositionKind)
    : Feature("KVRMmrTTRS", iName), _kind(iCompositionKind) {}

void TTRS::AddComponent(Feature* iComponent) {
  if (!iComponent)
    return;
  KVRBaseUnknown_var component(static_cast<KVRBaseUnknown*>(iComponent));
  if (!_manyComponents) {
    for (KVRBaseUnknown_var& slot : _twoComponents)
      if (!slot) {
        slot = std::move(component);
        return;
      }
    _manyComponents = std::make_unique<std::vector<KVRBaseUnknown_var>>();
    for (KVRBaseUnknown_var& slot : _twoComponents)
      _manyComponents->push_back(std::move(slot));
  }
  _manyComponents->push_back(std::move(component));
}

std::span<const KVRBaseUnknown_var> TTRS::Components() const {
  // The slots first: they are on the line the walks read, the block is not.
  if (_twoComponents[0])
    return {_twoComponents, _twoComponents[1] ? 2u : 1u};
  if (_manyComponents)
    return *_manyComponents;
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

void TTRS::SetRepresented(TTRS* iRepresented) {
  _represented = static_cast<KVRBaseUnknown*>(static_cast<Feature*>(iRepresented));
  if (iRepresented)
    iRepresented->AddPointingObject(static_cast<Feature*>(this));
}

void TTRS::AddPointingObject(KVRBaseUnknown* iObject) {
  if (!_pointing)
    _pointing = std::make_unique<std::vector<KVRBaseUnknown_WR>>();
  for (const KVRBaseUnknown_WR& pointing : *_pointing)
    if (pointing.Get() == iObject)
      return;
  _pointing->emplace_back(iObject);
  _pointed = true;
}

KVRListValKVRBaseUnknown_var* TTRS::ListPointingObjects(const IID& iIID) {
  // Most TTRS of a model are pointed at by nothing: no list to make and drop, and the walks
  // that ask each TTRS of a tree read no more of it.
  if (!_pointed)
    return nullptr;
  auto* list = new KVRListValKVRBaseUnknown_var;
  for (const KVRBaseUnknown_WR& pointing : *_pointing) {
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
  if (_kind == OnRGE) {
    for (RGE* rge : ComponentRGE())
      elements.push_back(rge->Element());
  } else {
    // Composition has no cycle: components are made before the TTRS that holds them.
    for (TTRS* ttrs : ComponentTTRS())
      elements.push_back(ttrs->Element());
  }
  TTRSElement element = TTRSRules::Combine(elements);
  if (_userClass != kNoUserClass)
    element.cls = static_cast<KVRMmrTTRSClass>(_userClass);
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
  for (const KVRBaseUnknown_var& component : Components())
    oComponents.Append(component);
  return S_OK;
}

HRESULT TTRS::GetRepresentedTTRS(KVRITTRS** oRepresented) {
  if (!oRepresented)
    return E_FAIL;
  *oRepresented = nullptr;
  if (TTRS* represented = Represented()) {
    *oRepresented = represented;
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
    iPoint.GetCoord(oValues);
    iVector.GetCoord(oValues + 3);
  };
  if (std::strcmp(iName, "MRGEPoint") == 0)
    write(element.point, KVRMathVector());
  else if (std::strcmp(iName, "MRGELine") == 0)
    write(element.line.GetOrigin(), element.line.GetDirection());
  else if (std::strcmp(iName, "MRGEPlane") == 0)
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

HRESULT TTRS::SetCanonicityType(KVRTTRSCanonicityRespecType iType) {
  if (iType != KVRTTRSComputed && iType != KVRTTRSUserDefined)
    return E_FAIL;
  _canonicity = iType;
  if (iType == KVRTTRSComputed)
    _userClass = kNoUserClass;
  return S_OK;
}

HRESULT TTRS::SetTTRSClass(KVRMmrTTRSClass iClass) {
  if (_canonicity != KVRTTRSUserDefined || iClass < KVRMmrSpherical || iClass > KVRMmrNoClass)
    return E_FAIL;
  _userClass = iClass;
  return S_OK;
}

} // namespace kvrhost

using kvrhost::TTRS;
KVR_IMPLEMENT_CLASS(TTRS, Implementation, "KVRMmrTTRS")
