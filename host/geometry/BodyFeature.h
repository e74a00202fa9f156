// A body feature of a part (the part body, a solid body): a tool whose children are its shape
// features in order. Its result is that of its last shape feature; a feature of another body
// may use it.
#pragma once

#include "feature/Feature.h"
#include "geometry/KVRIBasicTool.h"
#include "geometry/KVRIBodyRequest.h"
#include "geometry/KVRIMechanicalTool.h"
#include "om/KVRBaseUnknown_WR.h"

namespace kvrhost {

class ShapeFeature;

class KVR_EXPORT BodyFeature : public Feature,
                               public KVRIBodyRequest,
                               public KVRIBasicTool,
                               public KVRIMechanicalTool {
  KVR_DECLARE_CLASS(BodyFeature, Feature, KVRIBodyRequest, KVRIBasicTool, KVRIMechanicalTool)
public:
  explicit BodyFeature(const std::string& iName);

  // Puts the shape feature last into the body, in the body's container.
  void Add(ShapeFeature* iFeature);

  // KVRIBodyRequest: the last child, for the default view.
  HRESULT GetResults(const char* iView, KVRListValKVRBaseUnknown_var& oResults) override;

  // The feature of another body that uses this one (held weakly); null for none.
  void SetUsingFeature(Feature* iFeature);

  // KVRIMechanicalTool: the last shape feature; the using feature.
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT GetShapeFeature(KVRBaseUnknown** oFeature) override;
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT Reserved6() override { return E_NOTIMPL; }
  HRESULT GetUsingFeature(KVRBaseUnknown** oFeature) override;

private:
  KVRBaseUnknown_WR _using;
};

} // namespace kvrhost
