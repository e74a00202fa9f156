/*
 * Gathers the 2D reps of a sub-node's displayed members into one new bag, in list order, after
 * connecting the sub-node through its update interface.
 */
#include "visu/KVRETPS2DGeoVisuSubNode.h"

#include "om/KVRIUnknownList.h"
#include "om/KVRRegistration.h"
#include "tolerancing/KVRITPS2DGeoVisu.h"
#include "tree/KVRITPSSubNode.h"
#include "vis/KVR2DRep.h"
#include "vis/KVRGeoVisuTie.h"
#include "visu/KVRITPSVisuUpdate.h"

KVRRep* KVRETPS2DGeoVisuSubNode::BuildRep() {
  auto* bag = new KVR2DBagRep;
  KVRBaseUnknown* subNodeObject = GetImpl();
  // The outcome of the connection is ignored, so a failed Connect does not stop the build.
  if (KVRITPSVisuUpdate_var update(subNodeObject); update)
    update->Connect(nullptr);
  KVRITPSSubNode_var subNode(subNodeObject);
  KVRIUnknownList_var members;
  // Unreadable members give an empty bag, not null.
  if (!subNode || FAILED(subNode->GetDisplayedMembers(members.OutTyped())) || !members)
    return bag;
  for (int i = 0, count = members->Size(); i < count; ++i) {
    KVRITPS2DGeoVisu_var visu(members->At(i).get());
    KVRRep_var rep;
    // A member that gives no rep is skipped: three members with one failure leave two children.
    if (visu && SUCCEEDED(visu->GiveRep(rep.OutTyped())) && rep)
      bag->AddChild(*rep);
  }
  return bag;
}

using TIEKVRITPS2DGeoVisuKVRETPS2DGeoVisuSubNode =
    KVRGeoVisuTie<KVRITPS2DGeoVisu, KVRETPS2DGeoVisuSubNode>;
KVR_IMPLEMENT_CLASS(KVRETPS2DGeoVisuSubNode, DataExtension, "KVRTPSSubNode")
KVR_TIE_FORWARDER_ENTRY(KVRITPS2DGeoVisu, KVRETPS2DGeoVisuSubNode,
                        TIEKVRITPS2DGeoVisuKVRETPS2DGeoVisuSubNode)
