#include "visu/KVR2DGeoVisuTPSAdapt.h"

#include "om/KVRRegistration.h"
#include "tolerancing/KVRTPSVisuNotifications.h"
#include "vis/KVR2DRep.h"

namespace {

// Takes iChild out of iBag, whichever dimension the bag has.
void RemoveFromBag(KVRRep* iBag, KVRRep* iChild) {
  if (auto* bag2D = dynamic_cast<KVR2DBagRep*>(iBag))
    bag2D->RemoveChild(iChild);
  else if (auto* bag3D = dynamic_cast<KVR3DBagRep*>(iBag))
    bag3D->RemoveChild(iChild);
}

// A child that only this bag holds and whose model object went has no other owner left.
bool IsOrphan(const KVRRep& iChild) {
  return iChild.GetNbParents() <= 1 && iChild.GetIdentificator().IsSet() &&
         !iChild.GetIdentificator().GetId();
}

} // namespace

void KVR2DGeoVisuTPSAdapt::Clean() {
  KVRRep_var rep(GetRep());
  if (!rep)
    return;
  // The child list is read again after each step, so the bag ends empty.
  for (const std::vector<KVRRep_var>* children = rep->GetChildren(); children && !children->empty();
       children = rep->GetChildren()) {
    KVRRep_var last = children->back();
    if (IsOrphan(*last)) {
      last->Destroy();
      continue;
    }
    const std::size_t before = children->size();
    RemoveFromBag(rep, last);
    if (rep->GetChildren() && rep->GetChildren()->size() == before)
      break;
  }
}

HRESULT KVR2DGeoVisuTPSAdapt::ChangeComponentState(int iFromState, int iToState,
                                                   const void* iContext) {
  if (iToState == 2 && GetRep())
    Clean();
  return KVRExtIVisu::ChangeComponentState(iFromState, iToState, iContext);
}

int KVR2DGeoVisuTPSAdapt::ModifyRep(KVRNotification& iNotification) {
  const int handled = KVRExtIVisu::ModifyRep(iNotification);
  if (iNotification.IsAKindOf("KVRTPSModifyMirroring"))
    return 1;
  return handled;
}

KVR_IMPLEMENT_CLASS(KVR2DGeoVisuTPSAdapt, DataExtension, "KVRNull")
