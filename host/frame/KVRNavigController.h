// The controller of a node of the specification tree: how many levels below the node the tree
// expands by itself (-1 when not set).
#pragma once

#include "om/KVRTypes.h"

class KVR_EXPORT KVRNavigController {
public:
  void SetDepth(int iDepth) { _depth = iDepth; }
  int GetDepth() const { return _depth; }

private:
  int _depth = -1;
};
