/*
 * Keeps one root bag in step with the children of the manager. BuildRep gets the root from the
 * subclass and fills it from the child list; ModifyRep later adds the one child that a
 * notification names. Both go through AddChildRep, which lets the subclass judge each rep.
 * BuildRep must have given a root before the first notification arrives.
 */
#include "visu/KVRE2D3DGeoVisuVisuMngrAdapt.h"

#include "common/KVRAssertionReport.h"
#include "om/KVRRegistration.h"
#include "system/KVRFatalError.h"
#include "vis/KVR2DRep.h"
#include "vis/KVRVisManager.h"
#include "visu/KVRQDMModifyAddChild.h"
#include "visu/KVRQDMVisuMngr.h"

namespace {
constexpr const char* kSource = "KVRE2D3DGeoVisuVisuMngrAdapt";
}

KVRE2D3DGeoVisuVisuMngrAdapt::KVRE2D3DGeoVisuVisuMngrAdapt()
    : _visManager(KVRVisManager::GetVisManager()) {}

KVRE2D3DGeoVisuVisuMngrAdapt::~KVRE2D3DGeoVisuVisuMngrAdapt() = default;

void KVRE2D3DGeoVisuVisuMngrAdapt::AddChildRep(KVRRep& ioRoot, KVRBaseUnknown* iChild) {
  KVRRep_var rep;
  if (!_visManager || !iChild ||
      FAILED(_visManager->BuildRep(KVRModelIdentificator(iChild), rep.OutTyped())) || !rep)
    return;
  // A refused rep is destroyed just when no parent holds it; otherwise another bag still shows it.
  if (!IsExpectedRep(rep)) {
    if (rep->GetNbParents() == 0)
      rep->Destroy();
    KVR_ASSERT_REPORT_AT(KVRAssertTagNone, "Expected Rep not found", kSource, 183);
    return;
  }
  if (auto* bag2D = dynamic_cast<KVR2DBagRep*>(&ioRoot))
    bag2D->AddChild(*rep);
  else if (auto* bag3D = dynamic_cast<KVR3DBagRep*>(&ioRoot))
    bag3D->AddChild(*rep);
}

KVRRep* KVRE2D3DGeoVisuVisuMngrAdapt::BuildRep() {
  KVRRep* root = CreateRootRep();
  auto* manager = dynamic_cast<KVRQDMVisuMngr*>(GetImpl());
  KVRSysSimpleHashTable* children = manager ? manager->GetChildList() : nullptr;
  // Without a child list the root is returned empty.
  if (!root || !children)
    return root;
  // Children present this early are reported, but still added below.
  if (children->Size() > 0)
    KVR_ASSERT_REPORT_AT(KVRAssertTagNone, "No child expected during BuildRep in normal way",
                         kSource, 130);
  for (int i = 0, count = children->Size(); i < count; ++i)
    AddChildRep(*root, static_cast<KVRBaseUnknown*>(children->Get(i)));
  return root;
}

int KVRE2D3DGeoVisuVisuMngrAdapt::ModifyRep(KVRNotification& iNotification) {
  KVRRep* root = GetRep();
  // With no root there is nothing to add to, so this is fatal.
  if (!root)
    KVRFatalError("AssertionFailed:NULL != _rep");
  if (auto* added = dynamic_cast<KVRQDMModifyAddChild*>(&iNotification);
      added && iNotification.IsAKindOf("KVRQDMModifyAddChild")) {
    // A null child adds nothing, and the notification still counts as handled.
    if (KVRBaseUnknown_var child = added->GetChild(); child && !child->IsNull())
      AddChildRep(*root, child);
    return 1;
  }
  // Any other notification is reported, then left to the base.
  KVR_ASSERT_REPORT_AT(KVRAssertTagNone, "Notif != KVRQDMModifyAddChild", kSource, 97);
  return KVRExtIVisu::ModifyRep(iNotification);
}

KVR_IMPLEMENT_CLASS(KVRE2D3DGeoVisuVisuMngrAdapt, DataExtension, "KVRNull")
