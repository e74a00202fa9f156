// The update modes of the graphic update of annotation sets.
#pragma once

enum KVRTPSGraphicUpdateMode : int {
  KVRTPSGraphicRedraw = 0,
  KVRTPSGraphicCreateOrModify = 1,
  KVRTPSGraphicModify = 2,
  KVRTPSGraphicDisconnect = 3,
  KVRTPSGraphicVisu2D = 4,
  KVRTPSGraphicRelatedSurfaces = 5,
  KVRTPSGraphicMirror = 6,
  KVRTPSGraphicRedrawMembers = 7
};
