// The label key (catalog "KVRTPS") and the icon name of each sub-node kind. Kinds 14, 15 and
// any other value have neither.
#pragma once

#include "tree/KVRTPSSubNodeType.h"

struct KVRTPSSubNodeResources {
  // The label key of the kind ("KVRTPS.SubNode.Captures", ...); for Datums and ReferenceFrames
  // the base key, which the label chooses among its variants. Null for a kind without one.
  static const char* LabelKey(KVRTPSSubNodeType iKind);
  // The icon name, empty for a kind without one.
  static const char* IconName(KVRTPSSubNodeType iKind);
};
