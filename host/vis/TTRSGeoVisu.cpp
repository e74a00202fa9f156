#include "vis/TTRSGeoVisu.h"

#include "om/KVRRegistration.h"
#include "ttrs/TTRS.h"

namespace kvrhost {

namespace {

// The faces below a TTRS, its components' first (a TTRS made of itself shows nothing more).
void CollectFaces(TTRS* iTTRS, std::vector<KVRFace*>& ioFaces, std::vector<TTRS*>& ioOnPath) {
  if (std::find(ioOnPath.begin(), ioOnPath.end(), iTTRS) != ioOnPath.end())
    return;
  ioOnPath.push_back(iTTRS);
  for (RGE* rge : iTTRS->ComponentRGE())
    if (rge->SupportFace())
      ioFaces.push_back(rge->SupportFace());
  for (TTRS* component : iTTRS->ComponentTTRS())
    CollectFaces(component, ioFaces, ioOnPath);
  ioOnPath.pop_back();
}

} // namespace

HRESULT TTRSGeoVisu::GiveRep(KVRRep** oRep) {
  if (!oRep)
    return E_FAIL;
  *oRep = nullptr;
  auto* ttrs = dynamic_cast<TTRS*>(GetImpl());
  if (!ttrs || ttrs->IsNull())
    return E_FAIL;
  std::vector<KVRFace*> faces;
  std::vector<TTRS*> onPath;
  CollectFaces(ttrs, faces, onPath);
  if (faces.empty())
    return E_FAIL;
  KVRHandler<KVR3DBagRep> bag;
  bag.Attach(new KVR3DBagRep);
  bag->SetModel(static_cast<KVRBaseUnknown*>(static_cast<Feature*>(ttrs)));
  for (KVRFace* face : faces) {
    KVRHandler<KVR3DRep> child;
    child.Attach(new KVR3DRep);
    child->SetModel(face);
    bag->AddChild(*child);
  }
  *oRep = bag.get();
  (*oRep)->AddRef();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::TTRSGeoVisu;
KVR_IMPLEMENT_CLASS(TTRSGeoVisu, DataExtension, "KVRMmrTTRS")
KVR_BOA_ENTRY(KVRITPS3DGeoVisu, TTRSGeoVisu)
