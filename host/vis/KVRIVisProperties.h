// Visual properties of an object. Property type 7 is its show state.
#pragma once

#include "om/KVRHandler.h"
#include "vis/KVRShowAttribut.h"

// The values of one property type read from or written to an object.
class KVR_EXPORT KVRVisPropertiesValues {
public:
  HRESULT GetShowAttr(KVRShowAttribut& oShow) const {
    if (!_hasShow)
      return E_FAIL;
    oShow = _show;
    return S_OK;
  }
  void SetShowAttr(KVRShowAttribut iShow) {
    _show = iShow;
    _hasShow = true;
  }

private:
  KVRShowAttribut _show = KVRShowAttr;
  bool _hasShow = false;
};

inline constexpr int KVRVisPropertyShow = 7;

class KVR_EXPORT KVRIVisProperties : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIVisProperties, KVRBaseUnknown)
public:
  // position 1: the values of property type iType (7: show state); E_FAIL for another type.
  virtual HRESULT GetPropertiesAtt(KVRVisPropertiesValues& oValues, int iType) = 0;
  // position 2: writes the values of property type iType.
  virtual HRESULT SetPropertiesAtt(const KVRVisPropertiesValues& iValues, int iType) = 0;
};
KVR_DECLARE_HANDLER(KVRIVisProperties);
