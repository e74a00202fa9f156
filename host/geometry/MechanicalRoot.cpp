/*
 * Creates geometrical sets under a part feature and records the part's current feature. Both calls
 * turn interface pointers into features through FeatureOf, so a null, foreign or nulled object
 * ends in E_FAIL. CurrentFeatureOf reads back what SetCurrentFeature stored.
 */
#include "geometry/MechanicalRoot.h"

#include "feature/Container.h"
#include "feature/Document.h"
#include "feature/HandOut.h"
#include "geometry/GeometricalSet.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

namespace {

// Null for a null pointer, for an object that is not a feature and for a feature that has become
// null.
Feature* FeatureOf(KVRBaseUnknown* iObject) {
  auto* feature = iObject ? dynamic_cast<Feature*>(iObject->GetImpl()) : nullptr;
  return feature && !feature->IsNull() ? feature : nullptr;
}

} // namespace

HRESULT MechanicalRoot::CreateGeometricalSet(const KVRUnicodeString& iName,
                                             KVRISpecObject* iFather, KVRISpecObject** oSet,
                                             int) {
  if (!oSet)
    return E_INVALIDARG;
  *oSet = nullptr;
  Feature* part = FeatureOf(GetImpl());
  Feature* father = FeatureOf(iFather);
  // The father is the part or one of its features.
  if (!part || !father || father->GetDocument() != part->GetDocument() ||
      !part->GetContainer())
    return E_FAIL;
  KVRBaseUnknown_var holder;
  auto* set = new GeometricalSet(iName.ConvertToUTF8());
  // The holder takes over the reference that came with new and drops it on return, after the set
  // has been added to the container and its father and handed out.
  holder.Attach(static_cast<KVRBaseUnknown*>(static_cast<Feature*>(set)));
  part->GetContainer()->AddMember(set);
  father->AddChild(set);
  return HandOut(static_cast<Feature*>(set), oSet);
}

HRESULT MechanicalRoot::SetCurrentFeature(KVRISpecObject* iFeature) {
  Feature* feature = FeatureOf(iFeature);
  if (!feature)
    return E_FAIL;
  // Kept as a weak reference, so recording a feature does not keep it alive.
  _current = static_cast<KVRBaseUnknown*>(feature);
  return S_OK;
}

KVRBaseUnknown* MechanicalRoot::CurrentFeatureOf(KVRBaseUnknown* iPart) {
  KVRIPrtManagement_var management(iPart);
  // The cast reaches the private field; a part managed by another class gives null.
  auto* root = dynamic_cast<MechanicalRoot*>(management.get());
  return root ? root->_current.Get() : nullptr;
}

} // namespace kvrhost

using kvrhost::MechanicalRoot;
KVR_IMPLEMENT_CLASS(MechanicalRoot, DataExtension, "KVRPrtPart")
KVR_BOA_ENTRY(KVRIMechanicalRootFactory, MechanicalRoot)
KVR_BOA_ENTRY(KVRIPrtManagement, MechanicalRoot)
