/*
 * Makes and keeps a document's RGE and TTRS, so that asking again for the same face, support or
 * combination gives the object made before. The factory methods at the end sort their input and go
 * through RGEOf, RGEOfSupport, NewTTRS and Combine, which are also open to direct callers. A new
 * object is added as a member first, then entered in a list and, where it can be asked for again,
 * in a lookup map. The lists and maps hold plain pointers and a removed TTRS stays in them, so
 * lookups that hand out a TTRS test IsNull first.
 */
#include "ttrs/TTRSContainer.h"

#include "feature/Document.h"
#include "geometry/Cell.h"
#include "om/KVRRegistration.h"
#include "ttrs/SupportRGE.h"

#include <algorithm>
#include <string>

namespace kvrhost {

TTRSContainer::TTRSContainer() : Container(ContainerName, "KVRTTRSCont") {
  // No link leads into a TTRS container: its elements are reached through their sets.
  Withhold(KVRILinkableObject::ClassIID);
  _geometry.Attach(new GeometricContainer(this));
}

TTRSContainer::~TTRSContainer() = default;

TTRSContainer* TTRSContainer::Of(Document* iDocument) {
  // A container found under that name but of another type gives null too.
  return iDocument ? dynamic_cast<TTRSContainer*>(iDocument->FindContainer(ContainerName))
                   : nullptr;
}

RGE* TTRSContainer::RGEOf(KVRFace* iFace) {
  if (!iFace)
    return nullptr;
  if (auto known = _rgeOfFace.find(iFace); known != _rgeOfFace.end())
    return known->second;
  Cell* cell = Cell::Of(iFace);
  // Numbers come from the one list that face RGE and support RGE share: with two RGE of either
  // sort in it, the next is "RGE.3". A named cell adds its name in brackets.
  std::string name = "RGE." + std::to_string(_rge.size() + 1);
  if (cell && !cell->Name().empty())
    name += " (" + cell->Name() + ")";
  KVRBaseUnknown_var holder;
  auto* rge = new RGE(name, iFace);
  holder.Attach(static_cast<KVRBaseUnknown*>(static_cast<Feature*>(rge)));
  AddMember(rge);
  _rge.push_back(rge);
  _rgeOfFace.emplace(iFace, rge);
  return rge;
}

RGE* TTRSContainer::FindRGEOn(KVRBaseUnknown* iSupport) const {
  if (!iSupport)
    return nullptr;
  // A face is looked up by its own pointer first. A miss falls through to the supports, which are
  // keyed by implementation object.
  if (KVRFace_var face = iSupport; face)
    if (auto known = _rgeOfFace.find(face.get()); known != _rgeOfFace.end())
      return known->second;
  auto known = _rgeOfSupport.find(iSupport->GetImpl());
  return known != _rgeOfSupport.end() ? known->second : nullptr;
}

RGE* TTRSContainer::RGEOfSupport(KVRBaseUnknown* iSupport) {
  if (!SupportRGE::Accepts(iSupport))
    return nullptr;
  // The key is the implementation, not the pointer passed in, so that different interfaces of one
  // object find one RGE. FindRGEOn must use the same key.
  KVRBaseUnknown* object = iSupport->GetImpl();
  if (auto known = _rgeOfSupport.find(object); known != _rgeOfSupport.end())
    return known->second;
  KVRBaseUnknown_var holder;
  auto* rge = new SupportRGE("RGE." + std::to_string(_rge.size() + 1), object);
  holder.Attach(static_cast<KVRBaseUnknown*>(static_cast<Feature*>(rge)));
  AddMember(rge);
  _rge.push_back(rge);
  _rgeOfSupport.emplace(object, rge);
  return rge;
}

TTRS* TTRSContainer::NewTTRS(const std::vector<RGE*>& iRGE) {
  if (iRGE.empty())
    return nullptr;
  // The TTRS enters the container before it gets its components. Removed TTRS still count in the
  // number, so it is not used twice.
  TTRS* ttrs = Hold(new TTRS("TTRS." + std::to_string(_ttrs.size() + 1), TTRS::OnRGE));
  for (RGE* rge : iRGE)
    ttrs->AddComponent(rge);
  return ttrs;
}

TTRS* TTRSContainer::TTRSOn(RGE* iRGE) {
  if (!iRGE)
    return nullptr;
  if (auto known = _ttrsOn.find(iRGE); known != _ttrsOn.end() && !known->second->IsNull())
    return known->second;
  TTRS* ttrs = NewTTRS(std::vector<RGE*>{iRGE});
  // Assignment, not emplace: the entry of a removed TTRS must be overwritten, and emplace would
  // leave it in place.
  _ttrsOn[iRGE] = ttrs;
  return ttrs;
}

TTRS* TTRSContainer::Hold(TTRS* iTTRS) {
  KVRBaseUnknown_var holder;
  holder.Attach(static_cast<KVRBaseUnknown*>(static_cast<Feature*>(iTTRS)));
  AddMember(iTTRS);
  _ttrs.push_back(iTTRS);
  return iTTRS;
}

TTRS* TTRSContainer::NewTTRS(const std::vector<KVRFace*>& iFaces) {
  std::vector<RGE*> rges;
  for (KVRFace* face : iFaces)
    if (RGE* rge = RGEOf(face))
      rges.push_back(rge);
  return NewTTRS(rges);
}

TTRS* TTRSContainer::Combine(TTRS* iFirst, TTRS* iSecond) {
  return Combine(std::vector<TTRS*>{iFirst, iSecond});
}

TTRS* TTRSContainer::Combine(const std::vector<TTRS*>& iTTRS) {
  if (iTTRS.size() < 2 || std::find(iTTRS.begin(), iTTRS.end(), nullptr) != iTTRS.end())
    return nullptr;
  // Duplicates are sought in a sorted copy, because the order of iTTRS itself is both the lookup
  // key and the order of the components. {A, B, A} brings the two A side by side and gives null;
  // {A, B} and {B, A} pass and are two different combinations.
  std::vector<TTRS*> sorted = iTTRS;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
    return nullptr;
  // A removed combination is not handed out again: the list gets a new one.
  auto known = _combined.find(iTTRS);
  if (known != _combined.end() && !known->second->IsNull())
    return known->second;
  TTRS* ttrs = Hold(new TTRS("TTRS." + std::to_string(_ttrs.size() + 1), TTRS::OfTTRS));
  for (TTRS* component : iTTRS)
    ttrs->AddComponent(component);
  ttrs->HoldComponents();
  _combined[iTTRS] = ttrs;
  return ttrs;
}

HRESULT TTRSContainer::CreateTTRS(const KVRListValKVRBaseUnknown_var& iElements,
                                  KVRITTRS_var& oTTRS, int) {
  oTTRS = nullptr;
  std::vector<RGE*> faces;
  std::vector<TTRS*> ttrs;
  // The list counts from 1.
  for (int i = 1; i <= iElements.Size(); ++i) {
    KVRBaseUnknown* element = iElements[i].get();
    if (!element)
      continue;
    if (auto* rge = dynamic_cast<RGE*>(element->GetImpl()))
      faces.push_back(rge);
    else if (auto* t = dynamic_cast<TTRS*>(element->GetImpl()))
      ttrs.push_back(t);
    else if (KVRFace_var face = iElements[i]; face)
      faces.push_back(RGEOf(face.get()));
    else if (RGE* other = RGEOfSupport(element))
      faces.push_back(other);
    else
      return E_FAIL;
  }
  if (faces.empty() && ttrs.empty())
    return S_OK;
  TTRS* made = nullptr;
  // RGE and TTRS do not mix: a face together with a TTRS leaves made null and ends in E_FAIL. A
  // list with only null entries has already returned S_OK with a null result.
  if (!faces.empty() && ttrs.empty())
    made = NewTTRS(faces);
  else if (faces.empty() && ttrs.size() == 1)
    made = ttrs[0];
  else if (faces.empty())
    made = Combine(ttrs);
  if (!made)
    return E_FAIL;
  oTTRS = static_cast<KVRITTRS*>(made);
  return S_OK;
}

HRESULT TTRSContainer::AcceptTTRS(KVRITTRS* iTTRS, int) {
  auto* ttrs = iTTRS ? dynamic_cast<TTRS*>(iTTRS->GetImpl()) : nullptr;
  if (!ttrs || ttrs->IsNull())
    return E_FAIL;
  // A live TTRS of another document's container is refused: it must be in this list.
  return std::find(_ttrs.begin(), _ttrs.end(), ttrs) != _ttrs.end() ? S_OK : E_FAIL;
}

HRESULT TTRSContainer::CombineTTRS(KVRITTRS* iFirst, KVRITTRS* iSecond, KVRITTRS_var& oTTRS) {
  oTTRS = nullptr;
  // A null argument stays null through the cast, and Combine answers null for it as for the same
  // TTRS given twice; both become E_FAIL.
  TTRS* made = Combine(dynamic_cast<TTRS*>(iFirst), dynamic_cast<TTRS*>(iSecond));
  if (!made)
    return E_FAIL;
  oTTRS = static_cast<KVRITTRS*>(made);
  return S_OK;
}

HRESULT TTRSContainer::CreateRGE(const KVRBaseUnknown_var& iSupport, KVRIRGE_var& oRGE, int) {
  oRGE = nullptr;
  if (!iSupport)
    return E_INVALIDARG;
  KVRFace_var face = iSupport;
  RGE* rge = face ? RGEOf(face.get()) : RGEOfSupport(iSupport.get());
  // A support that is neither a face nor accepted by SupportRGE ends here, apart from the null
  // support refused above.
  if (!rge)
    return E_NOTIMPL;
  oRGE = static_cast<KVRIRGE*>(rge);
  return S_OK;
}

} // namespace kvrhost

using kvrhost::TTRSContainer;
KVR_IMPLEMENT_CLASS(TTRSContainer, Implementation, "KVRTTRSCont")
