// The visual properties of any object, made on first demand as an extension of the object:
// for now its show state (shown until written).
#pragma once

#include "vis/KVRIVisProperties.h"

namespace kvrhost {

class KVR_EXPORT VisProperties : public KVRIVisProperties {
  KVR_DECLARE_CLASS(VisProperties, KVRBaseUnknown, KVRIVisProperties)
public:
  HRESULT GetPropertiesAtt(KVRVisPropertiesValues& oValues, int iType) override;
  HRESULT SetPropertiesAtt(const KVRVisPropertiesValues& iValues, int iType) override;

private:
  KVRShowAttribut _show = KVRShowAttr;
};

} // namespace kvrhost
