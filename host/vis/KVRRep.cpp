#include "vis/KVRRep.h"

#include "om/KVRRegistration.h"

KVR_IMPLEMENT_CLASS(KVRRep, Implementation, "KVRRep")
KVR_IMPLEMENT_CLASS(KVR3DRep, Implementation, "KVR3DRep")
KVR_IMPLEMENT_CLASS(KVR3DBagRep, Implementation, "KVR3DBagRep")
