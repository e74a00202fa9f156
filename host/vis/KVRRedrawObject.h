// The platform's redraw of a tree node: every object answers it (an extension made on first
// demand); extensions that redraw in their own way derive from it. Each redraw is logged as
// "Redraw <object>", "RedrawParent <object>" or "RedrawNodeVisu <object>".
#pragma once

#include "vis/KVRIRedrawEvent.h"

class KVR_EXPORT KVRRedrawObject : public KVRIRedrawEvent {
  KVR_DECLARE_CLASS(KVRRedrawObject, KVRBaseUnknown, KVRIRedrawEvent)
public:
  KVRRedrawObject() = default;
  ~KVRRedrawObject() override;

  void Redraw() override;
  void RedrawParent() override;
  void RedrawNodeVisu() override;
};
