// The visual properties of an object, per property type and per geometry type.
#pragma once

#include "om/KVRHandler.h"

// The property types of the visualisation platform: 7 the show state, 11 the colour and
// opacity records.
enum KVRVisPropertyType : int { KVRVPShow = 7, KVRVPColorOpacity = 11 };

// One record of visual properties.
struct KVRVisPropertiesValues {
  int red = 0, green = 0, blue = 0;
  int opacity = 255;
  int show = 0;
  bool operator==(const KVRVisPropertiesValues&) const = default;
};

class KVR_EXPORT KVRIVisProperties : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIVisProperties, KVRBaseUnknown)
public:
  // position 1: reads the record of the property type for the geometry type (1 to 4).
  virtual HRESULT GetPropertiesAtt(KVRVisPropertiesValues& oValues, KVRVisPropertyType iType,
                                   int iGeometryType) = 0;
  // position 2: writes it.
  virtual HRESULT SetPropertiesAtt(const KVRVisPropertiesValues& iValues,
                                   KVRVisPropertyType iType, int iGeometryType) = 0;
};
KVR_DECLARE_HANDLER(KVRIVisProperties);
