// The platform base of visualisation extensions: a derived class builds the rep of the object
// it extends; the base builds it once, keeps it, and lets the rep name its model object. A
// built (or attached) extension follows its object: the notifications dispatched on the
// object's model events reach its ModifyRep.
#pragma once

#include "vis/KVRRep.h"

class KVRNotification;

class KVR_EXPORT KVRExtIVisu : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRExtIVisu, KVRBaseUnknown)
public:
  KVRExtIVisu();
  ~KVRExtIVisu() override;

  // The rep, built on the first call; the extension keeps it (no reference for the caller).
  KVRRep* GiveRep();
  // The rep built so far, or null.
  KVRRep* GetRep() const { return _rep.get(); }
  // Brings the rep in line with a notification; the base changes nothing and answers 0.
  virtual int ModifyRep(KVRNotification& iNotification);

  // Whether dispatches on the object reach ModifyRep: from the build of the rep on, or from an
  // attachment to the visualisation manager (which subscribes before it builds).
  bool IsSubscribed() const { return _subscribed; }
  void Subscribe() { _subscribed = true; }
  // The cached rep was destroyed: the cache lets it go, a later GiveRep builds a new one.
  void ForgetRep(KVRRep* iRep);

protected:
  // A new rep of the extended object, with one reference for the caller; null when none.
  virtual KVRRep* BuildRep() = 0;

private:
  KVRRep_var _rep;
  bool _subscribed = false;
};
