/*
 * Registers the frame polygon; its behaviour comes from the base class.
 */
#include "visu/KVR2DPolygonRep.h"

#include "om/KVRRegistration.h"

KVR_IMPLEMENT_CLASS(KVR2DPolygonRep, Implementation, "KVRNull")
