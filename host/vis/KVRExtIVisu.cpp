#include "vis/KVRExtIVisu.h"

#include "om/KVRRegistration.h"

KVRExtIVisu::KVRExtIVisu() = default;

KVRExtIVisu::~KVRExtIVisu() {
  if (_rep)
    _rep->_cache = nullptr;
}

KVRRep* KVRExtIVisu::GiveRep() {
  if (_rep)
    return _rep.get();
  KVRRep* built = BuildRep();
  if (!built)
    return nullptr;
  // A build may have given the extension a rep already (a nested request): the first stays.
  if (_rep) {
    KVRRep_var dropped;
    dropped.Attach(built);
    return _rep.get();
  }
  _rep.Attach(built);
  _rep->SetModel(GetImpl());
  _rep->_cache = this;
  _subscribed = true;
  return _rep.get();
}

void KVRExtIVisu::ForgetRep(KVRRep* iRep) {
  if (!iRep || _rep.get() != iRep)
    return;
  iRep->_cache = nullptr;
  _rep = nullptr;
}

int KVRExtIVisu::ModifyRep(KVRNotification&) {
  return 0;
}

KVR_IMPLEMENT_CLASS(KVRExtIVisu, DataExtension, "KVRNull")
