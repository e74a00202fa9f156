/*
 * Delivers notifications from a manipulator to the callbacks registered on its father command. A
 * callback is chosen by the sender's pointer and the notification's class name, so it has to be
 * registered on the father with the manipulator as sender. Delivery is a plain nested call: an
 * edit returns after its callbacks have run.
 */
#include "vis/KVRCommand.h"

#include "fixture/CallLog.h"
#include "vis/KVR2DRep.h"
#include "vis/KVRNotification.h"

#include <cstring>

namespace {

// The notification a manipulator sends on an edit: it names the edited rep.
class EditNotification : public KVRNotification {
public:
  explicit EditNotification(IUnknown* iRep) : KVRNotification(iRep) {}
  const char* ClassName() const override { return KVRManipulator::GetKVREdit(); }
  // The notification Edit sends lives on its stack, so a receiver that keeps it past the call
  // needs a copy.
  KVRNotification* Clone() const override { return new EditNotification(*this); }
};

} // namespace

KVRCommand::KVRCommand(KVRCommand* iFather, const char* iName)
    : _father(iFather), _name(iName ? iName : "") {}

KVRCommand::~KVRCommand() = default;

void KVRCommand::AddAnalyseNotificationCB(KVRCommand* iSender, const char* iNotificationClass,
                                          KVRCommandMethod iMethod, KVRCallbackData iData) {
  if (!iMethod || !iNotificationClass)
    return;
  // Duplicates are kept: a method registered twice runs twice for one notification.
  _callbacks.push_back(Callback{iSender, KVRString(iNotificationClass), iMethod, iData});
}

int KVRCommand::SendNotification(KVRCommand* iSender, const char* iNotificationClass,
                                 KVRNotification* iNotification) {
  int ran = 0;
  // The loop runs over a copy because a callback may register another one and so reallocate
  // _callbacks; the new one waits for the next send.
  const std::vector<Callback> callbacks = _callbacks;
  for (const Callback& callback : callbacks)
    if (callback.sender == iSender && iNotificationClass &&
        std::strcmp(callback.notificationClass.c_str(), iNotificationClass) == 0) {
      callback.method(this, iNotification, callback.data);
      ++ran;
    }
  return ran;
}

KVRManipulator::KVRManipulator(const char* iName, KVRCommand* iFather, KVRRep* iRep)
    : KVRCommand(iFather, iName), _rep(iRep) {}

KVRManipulator::~KVRManipulator() = default;

KVRRep* KVRManipulator::GetRep() const {
  return dynamic_cast<KVRRep*>(_rep.Get());
}

int KVRManipulator::Edit() {
  kvrhost::CallLog::Record("Edit " + GetName().str());
  KVRCommand* father = GetFather();
  if (!father)
    return 0;
  EditNotification notification(GetRep());
  return father->SendNotification(this, GetKVREdit(), &notification);
}

KVR2DManipulator::KVR2DManipulator(const char* iName, KVRCommand* iFather, KVR2DRep* iRep, int)
    : KVRManipulator(iName, iFather, iRep) {}
