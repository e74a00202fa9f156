// The styles of a drafting standard and their parameters, reached by path.
#pragma once

#include "drafting/KVRDrwNumDispDescr.h"

class KVR_EXPORT KVRIDftStyle : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDftStyle, KVRBaseUnknown)
public:
  // position 1: the parameter at that path ("ValueDisplayFormat.MainValue.Name"); E_FAIL
  // with an empty value when the style has none.
  virtual HRESULT GetParameter(const char* iPath, KVRDrwSTDValue& oValue) = 0;
};
KVR_DECLARE_HANDLER(KVRIDftStyle);

class KVR_EXPORT KVRIDftStyleManager : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDftStyleManager, KVRBaseUnknown)
public:
  // position 1: the style of that name, with a reference; E_FAIL and null when none.
  virtual HRESULT GetStyle(const char* iName, KVRIDftStyle** oStyle) = 0;
};
KVR_DECLARE_HANDLER(KVRIDftStyleManager);
