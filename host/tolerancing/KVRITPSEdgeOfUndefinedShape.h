// An edge of undefined shape. Its identifier is the type identifier of that kind of annotation; it has no
// methods of its own here.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSEdgeOfUndefinedShape : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSEdgeOfUndefinedShape, KVRBaseUnknown, "{AD11A121-48F1-4209-850A-10858E0DBCAF}")
};
KVR_DECLARE_HANDLER(KVRITPSEdgeOfUndefinedShape);
