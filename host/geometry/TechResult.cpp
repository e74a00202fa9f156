/*
 * Builds technological results over faces and answers queries about them. Make creates an owner
 * feature and passes it to Attach, which links part, owner and result as father and child and
 * enters the result in a process-wide list. Queries then climb or descend that tree: the owner
 * finds its result among its children, and the result asks its owner for thread values and axis.
 * The services object goes from a picked face to its results through the list, and from a result
 * back to face paths.
 */
#include "geometry/TechResult.h"

#include "feature/HandOut.h"
#include "geometry/BRepAccess.h"
#include "geometry/Body.h"
#include "geometry/HoleFeature.h"
#include "geometry/KVRIPrtTechResUserFeature.h"
#include "geometry/KVRIUdfFeature.h"
#include "geometry/KVRIUdfFeatureInstancePrivate.h"
#include "om/KVRBaseUnknown_WR.h"
#include "om/KVRIUnknownList.h"
#include "om/KVRRegistration.h"
#include "vis/KVRPathElement.h"
#include "vis/KVRSO.h"

#include <algorithm>
#include <string>

namespace kvrhost {

namespace {

const char* FeatureType(TechResultKind iKind) {
  switch (iKind) {
  case TechResultKind::Hole:
    return "KVRHole";
  case TechResultKind::Pocket:
    return "KVRPocket";
  case TechResultKind::UserFeature:
    return "KVRUserFeature";
  case TechResultKind::Thread:
    return "KVRThread";
  }
  // Reached for a value outside the enumeration, which counts as a hole.
  return "KVRHole";
}

const char* BaseName(TechResultKind iKind) {
  switch (iKind) {
  case TechResultKind::Hole:
    return "Hole";
  case TechResultKind::Pocket:
    return "Pocket";
  case TechResultKind::UserFeature:
    return "UserFeature";
  case TechResultKind::Thread:
    return "Thread";
  }
  return "Hole";
}

// Every result made, in creation order; the dead ones are dropped when the next is made.
std::vector<KVRBaseUnknown_WR>& Registry() {
  // Made at the first call and shared by all parts. The entries are weak, so the list does not
  // keep a result alive.
  static std::vector<KVRBaseUnknown_WR> results;
  return results;
}

// The step through ModelObject settles which base path leads to the KVRBaseUnknown pointer.
KVRBaseUnknown* AsObject(Feature* iFeature) {
  return static_cast<KVRBaseUnknown*>(static_cast<ModelObject*>(iFeature));
}

} // namespace

TechFeature::TechFeature(TechResultKind iKind, const std::string& iName)
    : Feature(FeatureType(iKind), iName), _kind(iKind) {
  AddKindName("MechanicalShapeFeature");
  // A user feature is an instance of a user-defined feature template.
  if (iKind == TechResultKind::UserFeature) {
    AddMarker(KVRIUdfFeatureInstancePrivate::ClassIID);
  }
}

void TechFeature::AddParameter(const std::string& iRole, KVRBaseUnknown* iParameter) {
  // A null parameter is dropped without notice; a stored one is held by a handler.
  if (iParameter)
    _parameters.push_back({iRole, KVRBaseUnknown_var(iParameter)});
}

HRESULT TechFeature::GetParameters(KVRListValKVRBaseUnknown_var& oParameters) {
  // The output is replaced here, whereas GetFaces and GetBRepAccesses append to theirs.
  oParameters.RemoveAll();
  for (const Role& entry : _parameters)
    oParameters.Append(entry.parameter);
  return S_OK;
}

HRESULT TechFeature::GetRoleName(KVRBaseUnknown* iParameter, KVRUnicodeString& oRole) {
  // Identity is tested with KVRComCmp, since one object can be reached through different interface
  // pointers. The first match wins, and oRole is left alone on failure.
  for (const Role& entry : _parameters)
    if (iParameter && KVRComCmp(entry.parameter.get(), iParameter)) {
      oRole = KVRUnicodeString(entry.role);
      return S_OK;
    }
  return E_FAIL;
}

void* TechFeature::ResolveInterface(const IID& iIID) {
  // The user-feature interface is refused for the other kinds, although the class is the same;
  // other requests go to the base.
  if (iIID == KVRIUdfFeature::ClassIID && _kind != TechResultKind::UserFeature)
    return nullptr;
  return Feature::ResolveInterface(iIID);
}

// The first child that is a TechResult; null until Attach has put one there.
TechResult* TechFeature::Result() const {
  for (Feature* child : Children())
    if (auto* result = dynamic_cast<TechResult*>(child))
      return result;
  return nullptr;
}

HRESULT TechFeature::GetTechnologicalBody(KVRBaseUnknown** oBody) {
  // The feature is its own technological body.
  return HandOutHeld<KVRBaseUnknown>(AsObject(this), oBody);
}

HRESULT TechFeature::GetBodyTag(int& oTag) {
  oTag = 0;
  TechResult* result = Result();
  return result ? result->GetBodyTag(oTag) : E_FAIL;
}

HRESULT TechFeature::GetRepresentative(KVRBaseUnknown** oRepresentative,
                                       KVRBaseUnknown** oOther) {
  // The second output is optional and comes back null when given.
  if (oOther)
    *oOther = nullptr;
  TechResult* result = Result();
  return HandOutHeld<KVRBaseUnknown>(result ? AsObject(result) : nullptr, oRepresentative);
}

// One more than the number of the part's features that have a result of this kind. Example: with
// two holes and a pocket present, a new hole becomes Hole.3 and a new pocket Pocket.2. The name
// must be taken before the new feature is attached, or it would count itself.
std::string TechResult::NextName(Feature* iPart, TechResultKind iKind) {
  int count = 1;
  for (Feature* child : iPart ? iPart->Children() : std::vector<Feature*>{})
    if (auto* owner = dynamic_cast<TechFeature*>(child); owner && owner->Result() &&
                                                          owner->Result()->Kind() == iKind)
      ++count;
  return std::string(BaseName(iKind)) + "." + std::to_string(count);
}

HRESULT TechFeature::GetResultFeature(KVRBaseUnknown** oResult) {
  TechResult* result = Result();
  return HandOutHeld<KVRBaseUnknown>(result ? AsObject(result) : nullptr, oResult);
}

KVRBody_var TechFeature::GetBodyResult() {
  TechResult* result = Result();
  const std::vector<Face*> faces = result ? result->Faces() : std::vector<Face*>();
  // The first live face stands for the whole result; without one the handler is empty.
  return faces.empty() ? KVRBody_var() : faces.front()->BodyHandler();
}

TechResult* TechResult::Make(Feature* iPart, TechResultKind iKind,
                             const std::vector<Face*>& iFaces) {
  // Refuses bad input before an object is made, so a null return leaves the part as it was.
  if (!iPart || iFaces.empty() ||
      std::find(iFaces.begin(), iFaces.end(), nullptr) != iFaces.end())
    return nullptr;
  KVRBaseUnknown_var ownerHolder;
  TechFeature* owner = nullptr;
  if (iKind == TechResultKind::Hole) {
    HoleData data;
    // The order of the faces matters for a hole: the first one is used to place it.
    HoleFeature::PlaceOnWall(iFaces.front(), "Top", data);
    owner = new HoleFeature(NextName(iPart, iKind), iFaces.front(), data);
  } else {
    owner = new TechFeature(iKind, NextName(iPart, iKind));
  }
  // Holds the new owner until Attach has added it to the part; if Attach refused, the owner would
  // be released here.
  ownerHolder.Attach(AsObject(owner));
  return Attach(iPart, owner, iFaces);
}

TechResult* TechResult::Attach(Feature* iPart, TechFeature* iOwner,
                               const std::vector<Face*>& iFaces) {
  // Checked again because Attach can also be called directly, with an owner made elsewhere.
  if (!iPart || !iOwner || iFaces.empty() ||
      std::find(iFaces.begin(), iFaces.end(), nullptr) != iFaces.end())
    return nullptr;
  KVRBaseUnknown_var resultHolder;
  auto* result = new TechResult(iOwner->Kind(), iFaces);
  resultHolder.Attach(AsObject(result));
  // Part, owner, result: Part and Owner climb these two links, and TechFeature::Result descends
  // the second.
  iPart->AddChild(iOwner);
  iOwner->AddChild(result);
  // The feature first made the faces that no earlier feature is known to have made.
  for (Face* face : iFaces)
    if (!face->InitialFeature())
      face->SetHistory(face->FirstFather(), AsObject(iOwner));
  auto& registry = Registry();
  // Dead entries go now, so the list does not grow with results that no longer exist.
  registry.erase(std::remove_if(registry.begin(), registry.end(),
                                [](const KVRBaseUnknown_WR& iEntry) { return iEntry.IsNull(); }),
                 registry.end());
  registry.emplace_back(AsObject(result));
  return result;
}

// Results in creation order; a face used by several features gives several. A null face gives an
// empty list.
std::vector<TechResult*> TechResult::ResultsOf(const Face* iFace) {
  std::vector<TechResult*> results;
  if (!iFace)
    return results;
  for (const KVRBaseUnknown_WR& entry : Registry()) {
    auto* result = dynamic_cast<TechResult*>(entry.Get());
    // An entry can have died since the last clean-up, or its object can have become null.
    if (!result || result->IsNull())
      continue;
    const std::vector<Face*> faces = result->Faces();
    if (std::find(faces.begin(), faces.end(), iFace) != faces.end())
      results.push_back(result);
  }
  return results;
}

TechResult::TechResult(TechResultKind iKind, const std::vector<Face*>& iFaces)
    : Feature("KVRTechResult", "TechnologicalResult"), _kind(iKind) {
  // The faces are held by handlers, so their objects stay reachable even after they have become
  // null in the model; Faces filters those out.
  for (Face* face : iFaces)
    _faces.emplace_back(static_cast<ModelObject*>(face));
  if (iKind == TechResultKind::Hole)
    AddMarker(KVRIPrtTechResHole::ClassIID);
  else if (iKind == TechResultKind::UserFeature)
    AddMarker(KVRIPrtTechResUserFeature::ClassIID);
}

TechResult::~TechResult() = default;

// Can return fewer faces than were given at construction, or none, so callers test for empty.
std::vector<Face*> TechResult::Faces() const {
  std::vector<Face*> faces;
  for (const KVRBaseUnknown_var& face : _faces)
    if (auto* cell = dynamic_cast<Face*>(face.get()); cell && !cell->IsNull())
      faces.push_back(cell);
  return faces;
}

Feature* TechResult::Part() const {
  // Two levels up: the father is the owner feature and its father the part. Null when either link
  // is absent.
  Feature* owner = Father();
  return owner ? owner->Father() : nullptr;
}

TechFeature* TechResult::Owner() const { return dynamic_cast<TechFeature*>(Father()); }

bool TechResult::Thread(ThreadValues& oValues) const {
  // The values are read from the owner at each call, so a later change of the thread shows in the
  // next query.
  TechFeature* owner = Owner();
  return owner && owner->Thread(oValues);
}

HRESULT TechResult::GetFirstValue(double* oValue) {
  ThreadValues values;
  // Fails for a null output or an unthreaded owner and then leaves the output untouched; the next
  // two getters keep the same rule.
  if (!oValue || !Thread(values))
    return E_FAIL;
  *oValue = values.diameter;
  return S_OK;
}

HRESULT TechResult::GetSecondValue(double* oValue) {
  ThreadValues values;
  if (!oValue || !Thread(values))
    return E_FAIL;
  *oValue = values.depth;
  return S_OK;
}

HRESULT TechResult::GetThirdValue(double* oValue) {
  ThreadValues values;
  if (!oValue || !Thread(values))
    return E_FAIL;
  *oValue = values.third;
  return S_OK;
}

HRESULT TechResult::GetAxis(const char* iName, KVRMathAxis& oAxis) {
  // The result has one element: its main axis.
  TechFeature* owner = Owner();
  // The name must be non-null and have no characters; a real name fails.
  if (!iName || *iName || !owner || !owner->Axis(oAxis))
    return E_FAIL;
  return S_OK;
}

void* TechResult::ResolveInterface(const IID& iIID) {
  // The thread interface is granted only while the owner has thread values, so the same query can
  // succeed or fail as the owner changes.
  if (iIID == KVRIPrtTechResThread::ClassIID) {
    ThreadValues values;
    if (!Thread(values))
      return nullptr;
  }
  return Feature::ResolveInterface(iIID);
}

HRESULT TechResult::GetTechnologicalBody(KVRBaseUnknown** oBody) {
  auto* owner = dynamic_cast<TechFeature*>(Father());
  if (!owner) {
    // The output is nulled here because the owner, which would otherwise set it, is absent.
    if (oBody)
      *oBody = nullptr;
    return E_FAIL;
  }
  return owner->GetTechnologicalBody(oBody);
}

HRESULT TechResult::GetBodyTag(int& oTag) {
  oTag = 0;
  const std::vector<Face*> faces = Faces();
  // The body of the first live face gives the tag; a tag of 0 counts as no body.
  Body* body = faces.empty() ? nullptr : faces.front()->OwnerBody();
  if (!body || body->Tag() == 0)
    return E_FAIL;
  oTag = static_cast<int>(body->Tag());
  return S_OK;
}

HRESULT TechResult::GetFaces(KVRListPtrKVRFace& oFaces, const char* iName) {
  if (!iName || *iName)
    return E_FAIL;
  for (Face* face : Faces())
    oFaces.Append(KVRFace_var(face));
  return S_OK;
}

HRESULT TechResult::GetBRepAccesses(KVRListPtrKVRIBRepAccess& oAccesses, int iSelector) {
  // As in ShapeFeature, a selector other than 3 adds nothing and still succeeds.
  if (iSelector != 3)
    return S_OK;
  for (Face* face : Faces()) {
    KVRIBRepAccess_var access;
    access.Attach(new BRepAccess(face, AsObject(this)));
    oAccesses.Append(access);
  }
  return S_OK;
}

// The technological-result services: results of a face path, and the face paths of a result.
class TechnoResultServices : public KVRITerTechnoResultServices {
  KVR_DECLARE_CLASS(TechnoResultServices, KVRBaseUnknown, KVRITerTechnoResultServices)
public:
  HRESULT GetResultsOfPath(KVRPathElement* iPath, KVRIUnknownList** oResults) override {
    if (!oResults)
      return E_FAIL;
    *oResults = nullptr;
    if (!iPath)
      return E_FAIL;
    // The walk must be set to the leaf first; the next step then returns the leaf itself.
    iPath->InitToLeafElement();
    KVRBaseUnknown* leaf = iPath->NextFatherElement();
    KVRBaseUnknown* object = leaf ? leaf->GetImpl() : nullptr;
    const Face* face = dynamic_cast<Face*>(object);
    // The leaf can be the face or a B-rep access to it. Anything else leaves the face null, and
    // the call succeeds with an empty list.
    if (auto* access = dynamic_cast<BRepAccess*>(object))
      face = dynamic_cast<Face*>(access->AccessedCell());
    KVRIUnknownList_var list;
    if (FAILED(KVRCreateKVRIUnknownList(list.OutTyped())) || !list)
      return E_FAIL;
    for (TechResult* result : TechResult::ResultsOf(face))
      list->Append(static_cast<KVRITerTechRes*>(result));
    *oResults = list.get();
    (*oResults)->AddRef();
    return S_OK;
  }

  HRESULT GetResultPaths(KVRBaseUnknown* iResult, KVRSO** oPaths, int) override {
    if (!oPaths)
      return E_FAIL;
    *oPaths = nullptr;
    auto* result = iResult ? dynamic_cast<TechResult*>(iResult->GetImpl()) : nullptr;
    Feature* part = result ? result->Part() : nullptr;
    // A result taken out of its part has no path to start from.
    if (!result || result->IsNull() || !part)
      return E_FAIL;
    // A threaded result's faces are reached through the threadable feature.
    auto* owner = dynamic_cast<TechFeature*>(result->Father());
    KVRBaseUnknown* through = owner ? owner->PathFeature() : nullptr;
    auto* paths = new KVRSO;
    // One path per live face, with the part first and the access below it: three faces give three
    // paths.
    for (Face* face : result->Faces()) {
      KVRBaseUnknown_var access;
      // The access is made on the owner's path feature when it has one, otherwise on the part.
      access.Attach(new BRepAccess(face, through ? through : AsObject(part)));
      KVRPathElement_var path;
      path.Attach(new KVRPathElement);
      path->AddChildElement(AsObject(part));
      path->AddChildElement(access.get());
      paths->AddElements(path.get());
    }
    *oPaths = paths;
    return S_OK;
  }
};

} // namespace kvrhost

// Makes a new service object at each call; it declares no fields, and its answers come from the
// shared list and the feature tree.
HRESULT KVRCreateKVRITerTechnoResultServices(KVRITerTechnoResultServices** oServices) {
  if (!oServices)
    return E_FAIL;
  // A new object carries the caller's reference.
  *oServices = new kvrhost::TechnoResultServices;
  return S_OK;
}

using kvrhost::TechFeature;
using kvrhost::TechnoResultServices;
using kvrhost::TechResult;
KVR_IMPLEMENT_CLASS(TechFeature, Implementation, "KVRTechFeature")
KVR_IMPLEMENT_CLASS(TechResult, Implementation, "KVRTechResult")
KVR_IMPLEMENT_CLASS(TechnoResultServices, Implementation, "KVRTerTechnoResultServices")
