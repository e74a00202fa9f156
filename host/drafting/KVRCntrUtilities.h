// The connector toolbox of the drafting modeler.
#pragma once

#include "om/KVRHandler.h"

class KVRMathTransformation;

class KVR_EXPORT KVRCntrUtilities {
public:
  // The feature the connector points at, as KVRISpecObject with a reference. iFirst and iSecond
  // are the modeler's options (callers give 0 and 3). E_FAIL and null for no connector or when
  // the pointed object is gone or is no feature.
  static HRESULT GetPointedSpecFeat(KVRBaseUnknown* iConnector, KVRBaseUnknown** oFeature,
                                    int iFirst, int iSecond);
  // The type of the connector (6 on a technological result); E_FAIL and 0 for no connector.
  static HRESULT GetCntrType(KVRBaseUnknown* iConnector, int& oType);
  // The transformation of the context of the connector's feature; E_FAIL for no connector.
  static HRESULT GiveContext(KVRBaseUnknown* iConnector, KVRMathTransformation& oContext);
};
