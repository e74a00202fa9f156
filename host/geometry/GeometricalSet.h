// A geometrical set of a part: a feature of the part's feature container whose children are
// the wireframe and constructed features put into it, in order.
#pragma once

#include "feature/Feature.h"
#include "geometry/KVRIPXVTool.h"

namespace kvrhost {

class KVR_EXPORT GeometricalSet : public Feature, public KVRIPXVTool {
  KVR_DECLARE_CLASS(GeometricalSet, Feature, KVRIPXVTool)
public:
  explicit GeometricalSet(const std::string& iName);
};

} // namespace kvrhost
