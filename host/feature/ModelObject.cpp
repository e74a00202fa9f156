#include "feature/ModelObject.h"

#include "feature/ModelObjectPool.h"
#include "om/KVRRegistration.h"

#include <algorithm>
#include <set>

namespace kvrhost {

namespace {

// The object a marker interface is answered with: it has no methods of its own, and its
// references and queries go to the model object, so identity holds. The markers of a model are
// mostly made in one walk over many objects, which later walks repeat: made side by side, they
// are then read in order.
class MarkerTearOff : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(MarkerTearOff, KVRBaseUnknown)
  KVR_POOLED_OBJECTS
};

unsigned long gNextTag = 1;

// Late types and lists of added names, each kept once for the whole process: a model holds
// few different ones on many objects. The tables never shrink, so the pointers stay valid.
// Late types are kept where the object modeler keeps them, which then knows them by address.
const std::string* InternedLateType(const std::string& iLateType) {
  return &kvrom::InternLateType(iLateType);
}

const std::vector<std::string>* InternedNames(const std::vector<std::string>& iNames) {
  static auto* lists = new std::set<std::vector<std::string>>;
  return &*lists->insert(iNames).first;
}

} // namespace

unsigned long NextModelTag() {
  return gNextTag++;
}

ModelObject::ModelObject(const std::string& iLateType) : _lateType(InternedLateType(iLateType)) {}

void ModelObject::AnswerAsTheObjectModeler() {
  if (!_deleted && !_changes)
    SetRefinesQueries(false);
}

ModelObject::~ModelObject() {
  for (const Change& change : Changes())
    delete change.tearOff;
  if (_changes)
    ModelObjectPool::Free(_changes, _changeCount * sizeof(Change), alignof(Change));
}

void ModelObject::SetLateType(const std::string& iLateType) {
  _lateType = InternedLateType(iLateType);
}

int ModelObject::IsAKindOf(const char* iName) const {
  if (!iName)
    return 0;
  if (KVRBaseUnknown::IsAKindOf(iName))
    return 1;
  return _kindNames && std::find(_kindNames->begin(), _kindNames->end(), iName) != _kindNames->end();
}

void ModelObject::AddKindName(const std::string& iName) {
  std::vector<std::string> names;
  if (_kindNames)
    names = *_kindNames;
  names.push_back(iName);
  _kindNames = InternedNames(names);
}

// The block grows by one at each change: objects change few answers, and the objects of a
// model that change them mostly do so one after the other, so that their blocks lie side by
// side.
void ModelObject::AddChange(const Change& iChange) {
  const std::size_t count = _changeCount;
  auto* changes = static_cast<Change*>(
      ModelObjectPool::Allocate((count + 1) * sizeof(Change), alignof(Change)));
  std::copy(_changes, _changes + count, changes);
  changes[count] = iChange;
  if (_changes)
    ModelObjectPool::Free(_changes, count * sizeof(Change), alignof(Change));
  _changes = changes;
  ++_changeCount;
  NoteChanged(iChange.iid);
  SetRefinesQueries(true);
}

void ModelObject::Withhold(const IID& iIID) {
  if (!IsWithheld(iIID))
    AddChange({iIID, nullptr});
  else
    SetRefinesQueries(true);
}

void ModelObject::AddMarker(const IID& iIID) {
  for (const Change& change : Changes())
    if (change.iid == iIID && change.tearOff) {
      SetRefinesQueries(true);
      return;
    }
  KVRBaseUnknown* tearOff = new MarkerTearOff;
  tearOff->SetExtensionOwner(this);
  AddChange({iIID, tearOff});
}

void ModelObject::Delete() {
  if (!_deleted)
    InvokeChangeComponentState(0, 2);
}

HRESULT ModelObject::ChangeComponentState(int iFromState, int iToState, const void* iContext) {
  HRESULT hr = KVRBaseUnknown::ChangeComponentState(iFromState, iToState, iContext);
  if (iToState == 2) {
    _deleted = true;
    SetRefinesQueries(true);
  }
  return hr;
}

} // namespace kvrhost

unsigned long KVRGetUniqueIdentifier(KVRBaseUnknown* iObject) {
  auto* object = iObject ? dynamic_cast<kvrhost::ModelObject*>(iObject->GetImpl()) : nullptr;
  return object ? object->Tag() : 0;
}

using kvrhost::MarkerTearOff;
using kvrhost::ModelObject;
KVR_IMPLEMENT_CLASS(ModelObject, Implementation, "ModelObject")
KVR_IMPLEMENT_CLASS(MarkerTearOff, Implementation, "MarkerTearOff")
