// The connector factory of the drafting modeler: connectors from an annotation set's container
// to a feature of a product.
#pragma once

#include "drafting/KVRIDrwConnector.h"
#include "feature/KVRIContainer.h"
#include "feature/KVRISpecObject.h"

class KVR_EXPORT KVRDrwConnectorFactory {
public:
  // A new connector on iFeature, seen in iProduct, into *oConnector with the caller's
  // reference. Its type is the factory's choice: 6 on a technological result, 1 otherwise. The
  // further feature, view, cell, body and the integer options are the modeler's (callers give
  // null, 0, -1, 0, 0). E_FAIL and null without a container, a product, a feature or an out
  // pointer.
  static HRESULT CreateDrwConnector(const KVRIContainer_var& iContainer,
                                    const KVRISpecObject_var& iProduct,
                                    const KVRISpecObject_var& iFeature,
                                    const KVRISpecObject_var& iFurther, KVRBaseUnknown* iView,
                                    int iOption, KVRIDrwConnector** oConnector, int iFirst,
                                    int iSecond, int iThird, KVRBaseUnknown* iCell,
                                    KVRBaseUnknown* iBody);
};
