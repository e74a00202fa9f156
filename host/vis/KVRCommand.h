// Commands of the application frame and the 2D manipulator: a manipulator belongs to a father
// command, acts on a rep, and calls back the functions registered for a notification when the
// user works through it (an edit, as Edit() does here).
#pragma once

#include "om/KVRBaseUnknown_WR.h"
#include "system/KVRString.h"

#include <vector>

class KVRRep;
class KVR2DRep;
class KVRNotification;
class KVRCommand;

using KVRCallbackData = void*;
using KVRCommandMethod = void (*)(KVRCommand* iCommand, KVRNotification* iNotification,
                                  KVRCallbackData iData);

class KVR_EXPORT KVRCommand {
public:
  KVRCommand(KVRCommand* iFather = nullptr, const char* iName = nullptr);
  virtual ~KVRCommand();
  KVRCommand(const KVRCommand&) = delete;
  KVRCommand& operator=(const KVRCommand&) = delete;
  KVRCommand* GetFather() const { return _father; }
  const KVRString& GetName() const { return _name; }
  // Registers iMethod for the notifications of class iNotificationClass sent by iSender.
  void AddAnalyseNotificationCB(KVRCommand* iSender, const char* iNotificationClass,
                                KVRCommandMethod iMethod, KVRCallbackData iData);
  // Calls the methods registered for iSender and the class; answers how many ran.
  int SendNotification(KVRCommand* iSender, const char* iNotificationClass,
                       KVRNotification* iNotification);

private:
  struct Callback {
    KVRCommand* sender;
    KVRString notificationClass;
    KVRCommandMethod method;
    KVRCallbackData data;
  };
  KVRCommand* _father;
  KVRString _name;
  std::vector<Callback> _callbacks;
};

class KVR_EXPORT KVRManipulator : public KVRCommand {
public:
  KVRManipulator(const char* iName, KVRCommand* iFather, KVRRep* iRep);
  ~KVRManipulator() override;
  // The class name of the edit notification a manipulator sends when its rep is edited.
  static const char* GetKVREdit() { return "KVREdit"; }
  // The rep, null once it is gone.
  KVRRep* GetRep() const;
  // The user edits the rep: the edit notification goes to the father's registered methods;
  // answers how many ran.
  int Edit();

private:
  // Not held: the rep belongs to its bags and its cache, never to a manipulator on it.
  KVRBaseUnknown_WR _rep;
};

class KVR_EXPORT KVR2DManipulator : public KVRManipulator {
public:
  KVR2DManipulator(const char* iName, KVRCommand* iFather, KVR2DRep* iRep, int iOptions = 0);
};
