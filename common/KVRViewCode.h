// The orientation code a drafting view keeps in its 3D context: a view whose code changes, or
// that had none, takes the new one and redraws its annotations.
#pragma once

#include "drafting/KVRIDft3DViewContext.h"
#include "tolerancing/KVRITPSList.h"
#include "tolerancing/KVRITPSView.h"
#include "visu/KVRITPSVisuUpdate.h"

// Gives the view's context the code; true when the view was redrawn.
inline bool KVRSetViewCode(KVRIDft3DViewContext* iContext, KVRITPSView* iView, int iCode) {
  KVRBoolean valuated = 0;
  int current = 0;
  iContext->GetValuatedFlag(&valuated);
  iContext->GetMirrorCode(&current);
  if (!valuated)
    iContext->SetValuatedFlag(1);
  if (valuated && current == iCode)
    return false;
  iContext->SetMirrorCode(iCode);
  KVRITPSList_var shown;
  if (FAILED(iView->GetAnnotations(shown.OutTyped())) || !shown)
    return false;
  for (int j = 0, n = shown->Size(); j < n; ++j)
    if (KVRITPSVisuUpdate_var update = shown->At(j); update)
      update->ModifyVisu();
  return true;
}
