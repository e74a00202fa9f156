// The platform's base of the extensions that decorate tree nodes: they are extensions of the
// node objects ("<late type>_node"), and reach the node's controller through the base.
#pragma once

#include "frame/KVRINavigModify.h"
#include "frame/KVRNavigController.h"

class KVR_EXPORT KVRNodeExtension : public KVRINavigModify {
  KVR_DECLARE_CLASS(KVRNodeExtension, KVRBaseUnknown, KVRINavigModify)
public:
  KVRNodeExtension() = default;
  ~KVRNodeExtension() override;

  // The base leaves the node as it is.
  void UpdateElem(KVRNavigInstance* iInstance) override;
  void ModifyShortHelp(KVRNavigInstance* iInstance) override;

  // The controller of the extended node; null when the extension extends no node.
  KVRNavigController* GetController();
};
