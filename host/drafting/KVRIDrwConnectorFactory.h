// The factory of drafting connectors that a drafting container answers.
#pragma once

#include "drafting/KVRIDrwConnector.h"

class KVRCell;
class KVRBody;

class KVR_EXPORT KVRIDrwConnectorFactory : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDrwConnectorFactory, KVRBaseUnknown)
public:
  // position 1: a new connector held by the container, pointing at iPointed seen in the
  // context feature iContext (a product, or null); with a reference for the caller. The
  // feature, view, associativity, type, two options, cell and body are the modeler's (callers
  // give 0, 0, 0, -1, 0, 0, null, null). E_FAIL and null without a pointed feature.
  virtual HRESULT CreateDrwConnector(KVRBaseUnknown* iContext, KVRBaseUnknown* iPointed,
                                     KVRBaseUnknown* iFeature, KVRBaseUnknown* iView,
                                     int iAssociativity, KVRIDrwConnector** oConnector, int iType,
                                     int iFirst, int iSecond, KVRCell* iCell, KVRBody* iBody) = 0;
};
KVR_DECLARE_HANDLER(KVRIDrwConnectorFactory);

class KVR_EXPORT KVRDrwConnectorFactory {
public:
  // The container's factory makes the connector (logged); E_FAIL and null when the container
  // has none.
  static HRESULT CreateDrwConnector(KVRBaseUnknown* iContainer, KVRBaseUnknown* iContext,
                                    KVRBaseUnknown* iPointed, KVRBaseUnknown* iFeature,
                                    KVRBaseUnknown* iView, int iAssociativity,
                                    KVRIDrwConnector** oConnector, int iType, int iFirst,
                                    int iSecond, KVRCell* iCell, KVRBody* iBody);
};
