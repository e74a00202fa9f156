/*
 * Gives constructed geometry its father for graph updates, taken from the feature tree, and fails
 * when there is none.
 */
#include "peer/KVRETPSVisuUpdateCGPeer.h"

#include "feature/KVRISpecObject.h"

namespace kvrpeer {

HRESULT KVRETPSVisuUpdateCG::RetrieveFathersForVisuAndGraph(KVRRawCollPV& ioFathers) {
  KVRISpecObject_var feature(GetImpl());
  KVRISpecObject_var father;
  if (!feature || FAILED(feature->GetFather(father.OutTyped())) || !father)
    return E_FAIL;
  // The list stores bare void pointers, so the father is first turned into its IUnknown; a reader
  // casting back then gets the right address.
  IUnknown_var held;
  if (FAILED(father->QueryInterface(IID_IUnknown, held.Out())) || !held)
    return E_FAIL;
  // Detach passes the reference on to the list, which the handle would otherwise release on
  // return.
  ioFathers.Append(static_cast<void*>(held.Detach()));
  return S_OK;
}

} // namespace kvrpeer

using kvrpeer::KVRETPSVisuUpdateCG;
KVR_IMPLEMENT_CLASS(KVRETPSVisuUpdateCG, DataExtension, "TPSCGPoint")
KVR_EXTENSION_OF(KVRETPSVisuUpdateCG, "TPSCGLine")
KVR_EXTENSION_OF(KVRETPSVisuUpdateCG, "TPSCGPlane")
KVR_EXTENSION_OF(KVRETPSVisuUpdateCG, "TPSCGCircle")
KVR_EXTENSION_OF(KVRETPSVisuUpdateCG, "TPSCGCylinder")
KVR_EXTENSION_OF(KVRETPSVisuUpdateCG, "TPSCGThread")
KVR_EXTENSION_OF(KVRETPSVisuUpdateCG, "TPSCGCurve")
KVR_TIE_FORWARDER_ENTRY(KVRITPSVisuUpdate, KVRETPSVisuUpdateCG,
                        TIEKVRITPSVisuUpdate<KVRETPSVisuUpdateCG>)
