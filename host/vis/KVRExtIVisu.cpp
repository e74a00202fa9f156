#include "vis/KVRExtIVisu.h"

#include "om/KVRRegistration.h"

KVRExtIVisu::KVRExtIVisu() = default;

KVRExtIVisu::~KVRExtIVisu() = default;

KVRRep* KVRExtIVisu::GiveRep() {
  if (_rep)
    return _rep.get();
  KVRRep* built = BuildRep();
  if (!built)
    return nullptr;
  _rep.Attach(built);
  _rep->SetModel(GetImpl());
  return _rep.get();
}

int KVRExtIVisu::ModifyRep(KVRNotification&) {
  return 0;
}

KVR_IMPLEMENT_CLASS(KVRExtIVisu, DataExtension, "KVRNull")
