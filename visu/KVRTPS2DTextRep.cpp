/*
 * Hands the title's text, anchor and height to the base annotation rep and then sets its bounding
 * element; when KVRTPSPurifyEnv is set, the push in the constructor is matched by the pop in the
 * destructor.
 */
#include "visu/KVRTPS2DTextRep.h"

#include "om/KVRRegistration.h"
#include "system/KVRTPSPurify.h"

KVRTPS2DTextRep::KVRTPS2DTextRep(const float iPosition[2], const KVRUnicodeString& iText,
                                 KVRAnchorPoint iAnchor, float iHeight)
    : KVR2DAnnotationTextRep(iPosition, iText, iAnchor, iHeight, 0, nullptr) {
  // The box is given in the kernel's order (xMin, xMax, yMin, yMax).
  SetBoundingElement(KVR2DBoundingBox(iPosition[0], 10.0, iPosition[1], 10.0));
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPush(this, "KVRTPS2DTextRep");
}

KVRTPS2DTextRep::~KVRTPS2DTextRep() {
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPop(this);
}

KVR_IMPLEMENT_CLASS(KVRTPS2DTextRep, Implementation, "KVRNull")
