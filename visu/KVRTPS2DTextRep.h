// The title of a frame in the 2D diagram: an annotation text rep whose bounding box is set
// explicitly.
#pragma once

#include "vis/KVR2DRep.h"

class KVR_EXPORT KVRTPS2DTextRep : public KVR2DAnnotationTextRep {
  KVR_DECLARE_CLASS(KVRTPS2DTextRep, KVR2DAnnotationTextRep)
public:
  KVRTPS2DTextRep(const float iPosition[2], const KVRUnicodeString& iText, KVRAnchorPoint iAnchor,
                  float iHeight);
  ~KVRTPS2DTextRep() override;
};
