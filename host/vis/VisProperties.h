// The visual properties of any object, made on first demand as an extension of the object:
// its show state (shown until written) and the colour records of its geometry types.
#pragma once

#include "vis/KVRIVisProperties.h"

namespace kvrhost {

class KVR_EXPORT VisProperties : public KVRIVisProperties {
  KVR_DECLARE_CLASS(VisProperties, KVRBaseUnknown, KVRIVisProperties)
public:
  HRESULT GetPropertiesAtt(KVRVisPropertiesValues& oValues, int iType,
                           int iGeometryType) override;
  HRESULT SetPropertiesAtt(const KVRVisPropertiesValues& iValues, int iType,
                           int iGeometryType) override;

private:
  // The record of a geometry type, or null outside 1 to 4.
  KVRVisPropertiesValues* Record(int iGeometryType);

  KVRShowAttribut _show = KVRShowAttr;
  KVRVisPropertiesValues _records[4];
};

} // namespace kvrhost
