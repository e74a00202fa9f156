/*
 * Gives an annotation set its navigation label and, as children, the sub-nodes listed by the
 * KVRITPSSubNodeManager that the set itself answers.
 */
#include "tree/KVRNavigateBaseSet.h"

#include "om/KVRIUnknownList.h"
#include "om/KVRRegistration.h"
#include "tolerancing/KVRITPSSetDisplayMode.h"
#include "tree/KVRITPSSubNodeManager.h"
#include "tree/KVRNavigateBase.h"

#include <memory>

KVRNavigateBaseSet::KVRNavigateBaseSet() = default;

KVRNavigateBaseSet::KVRNavigateBaseSet(const KVRNavigateBaseSet&) : KVRBaseUnknown() {}

KVRNavigateBaseSet::~KVRNavigateBaseSet() = default;

KVRListValKVRUnicodeString* KVRNavigateBaseSet::GetIdentificators() {
  auto* labels = new KVRListValKVRUnicodeString;
  labels->Append(KVRNavigateLabelOf(this));
  return labels;
}

KVRListValKVRBaseUnknown_var* KVRNavigateBaseSet::GetChildren() {
  auto children = std::make_unique<KVRListValKVRBaseUnknown_var>();
  if (KVRITPSSetDisplayMode_var mode(this); mode) {
    // Starts at 1 and the call's result is ignored, so a mode left unwritten still lists the
    // sub-nodes, as does a set without this interface. Only 0 stops here, with an empty list
    // rather than null.
    KVRBoolean on = 1;
    mode->Get3DVisuMode(&on);
    if (on == 0)
      return children.release();
  }
  KVRITPSSubNodeManager_var manager(this);
  KVRIUnknownList_var subNodes;
  if (manager && SUCCEEDED(manager->ListNonEmptySubNodes(subNodes.OutTyped())) && subNodes)
    for (int i = 0, count = subNodes->Size(); i < count; ++i)
      if (KVRBaseUnknown_var subNode = MakeBaseUnknownVar(subNodes->At(i)); subNode)
        children->Append(subNode);
  return children.release();
}

KVR_IMPLEMENT_CLASS(KVRNavigateBaseSet, CodeExtension, "KVRNull")
