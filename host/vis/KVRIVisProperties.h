// Visual properties of an object. Property type 7 is its show state, type 11 the colour and
// opacity records of the object's geometry types 1 to 4.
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

  // The colour and opacity of a type 11 record.
  void GetColor(unsigned int& oRed, unsigned int& oGreen, unsigned int& oBlue) const {
    oRed = _red;
    oGreen = _green;
    oBlue = _blue;
  }
  void SetColor(unsigned int iRed, unsigned int iGreen, unsigned int iBlue) {
    _red = iRed;
    _green = iGreen;
    _blue = iBlue;
  }
  unsigned int GetOpacity() const { return _opacity; }
  void SetOpacity(unsigned int iOpacity) { _opacity = iOpacity; }

private:
  KVRShowAttribut _show = KVRShowAttr;
  bool _hasShow = false;
  unsigned int _red = 0, _green = 0, _blue = 0;
  unsigned int _opacity = 255;
};

// The property types that the stand-in keeps.
enum KVRVisPropertyType : int { KVRVisPropertyShow = 7, KVRVisPropertyColorOpacity = 11 };

class KVR_EXPORT KVRIVisProperties : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIVisProperties, KVRBaseUnknown)
public:
  // position 1: the values of property type iType (7: show state; 11: the record of geometry
  // type iGeometryType, 1 to 4); E_FAIL for another type or geometry type.
  virtual HRESULT GetPropertiesAtt(KVRVisPropertiesValues& oValues, int iType,
                                   int iGeometryType = 0) = 0;
  // position 2: writes the values of property type iType.
  virtual HRESULT SetPropertiesAtt(const KVRVisPropertiesValues& iValues, int iType,
                                   int iGeometryType = 0) = 0;
};
KVR_DECLARE_HANDLER(KVRIVisProperties);
