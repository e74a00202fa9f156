// The exported adapter that gives a tolerancing object its path in the visualisation graph: the
// chain of its visualisation fathers, up from the object itself, as the visualisation update
// of each object reports them. Other libraries derive from it for their own types.
#pragma once

#include "vis/KVRPathElement.h"

class KVR_EXPORT KVREPathAccessTPSAdapt : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVREPathAccessTPSAdapt, KVRBaseUnknown)
public:
  KVREPathAccessTPSAdapt();
  ~KVREPathAccessTPSAdapt() override;

  // A new path (one reference for the caller) whose last element is the extended object.
  KVRPathElement* ExtractPathElement();
};
