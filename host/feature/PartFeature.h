// The part feature of a part document: the root of its features, giving the part's
// product.
#pragma once

#include "feature/Feature.h"
#include "feature/KVRIPrtPart.h"

namespace kvrhost {

class KVR_EXPORT PartFeature : public Feature, public KVRIPrtPart {
  KVR_DECLARE_CLASS(PartFeature, Feature, KVRIPrtPart)
public:
  explicit PartFeature(std::string iName);

  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT Reserved6() override { return E_NOTIMPL; }
  HRESULT Reserved7() override { return E_NOTIMPL; }
  HRESULT Reserved8() override { return E_NOTIMPL; }
  HRESULT Reserved9() override { return E_NOTIMPL; }
  HRESULT GetProduct(KVRBaseUnknown** oProduct) override;
};

} // namespace kvrhost
