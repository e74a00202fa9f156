// A body feature of a part (the part body, a solid body): a tool whose children are its shape
// features in order. Its result is that of its last shape feature.
#pragma once

#include "feature/Feature.h"
#include "geometry/KVRIBasicTool.h"
#include "geometry/KVRIBodyRequest.h"

namespace kvrhost {

class ShapeFeature;

class KVR_EXPORT BodyFeature : public Feature, public KVRIBodyRequest, public KVRIBasicTool {
  KVR_DECLARE_CLASS(BodyFeature, Feature, KVRIBodyRequest, KVRIBasicTool)
public:
  explicit BodyFeature(const std::string& iName);

  // Puts the shape feature last into the body, in the body's container.
  void Add(ShapeFeature* iFeature);

  // KVRIBodyRequest: the last child, for the default view.
  HRESULT GetResults(const char* iView, KVRListValKVRBaseUnknown_var& oResults) override;
};

} // namespace kvrhost
