// Notifications of the visualisation: what happened to which object, dispatched on the model
// events of an object. A notification names its objects (it holds them while it lives) and
// describes itself for the session's call log.
#pragma once

#include "om/KVRHandler.h"
#include "vis/KVRShowAttribut.h"

#include <string>

class KVR_EXPORT KVRNotification {
public:
  explicit KVRNotification(IUnknown* iObject);
  virtual ~KVRNotification();
  KVRNotification(const KVRNotification&) = default;
  KVRNotification& operator=(const KVRNotification&) = default;

  virtual const char* ClassName() const = 0;
  // True for the notification's own class name and those of its bases.
  virtual int IsAKindOf(const char* iName) const;
  // A copy of the notification, deleted by the caller.
  virtual KVRNotification* Clone() const = 0;
  // "Class(object, ...)", for logs.
  virtual std::string Describe() const;

  KVRBaseUnknown* GetObject() const { return _object.get(); }

private:
  KVRBaseUnknown_var _object;
};

// An object was created under a father (iMode 0 in the library's calls).
class KVR_EXPORT KVRCreate : public KVRNotification {
public:
  KVRCreate(IUnknown* iObject, IUnknown* iFather, int iMode);
  const char* ClassName() const override { return "KVRCreate"; }
  KVRNotification* Clone() const override { return new KVRCreate(*this); }
  std::string Describe() const override;
  KVRBaseUnknown* GetFather() const { return _father.get(); }
  int GetMode() const { return _mode; }

private:
  KVRBaseUnknown_var _father;
  int _mode;
};

// An object changed; iClassIID names the interface whose data changed.
class KVR_EXPORT KVRModify : public KVRNotification {
public:
  KVRModify(IUnknown* iObject, const IID& iClassIID, int iMode);
  const char* ClassName() const override { return "KVRModify"; }
  KVRNotification* Clone() const override { return new KVRModify(*this); }
  const IID& GetClassIID() const { return _classIID; }
  int GetMode() const { return _mode; }

private:
  IID _classIID;
  int _mode;
};

// An object was deleted.
class KVR_EXPORT KVRDelete : public KVRNotification {
public:
  explicit KVRDelete(IUnknown* iObject) : KVRNotification(iObject) {}
  const char* ClassName() const override { return "KVRDelete"; }
  KVRNotification* Clone() const override { return new KVRDelete(*this); }
};

// The show state of an object changed.
class KVR_EXPORT KVRModifyShowAttribut : public KVRNotification {
public:
  KVRModifyShowAttribut(IUnknown* iObject, KVRShowAttribut iShow, int iFirst, int iSecond);
  const char* ClassName() const override { return "KVRModifyShowAttribut"; }
  KVRNotification* Clone() const override { return new KVRModifyShowAttribut(*this); }
  std::string Describe() const override;
  KVRShowAttribut GetShowAttribut() const { return _show; }

private:
  KVRShowAttribut _show;
  int _first;
  int _second;
};

namespace kvrhost {
// A short name of an object for logs: its alias, else its late type; "null" for none.
KVR_EXPORT std::string DescribeObject(IUnknown* iObject);
} // namespace kvrhost
