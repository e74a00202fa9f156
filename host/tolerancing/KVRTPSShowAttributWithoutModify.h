// The notification of a show state that changes on screen without changing the model.
#pragma once

#include "vis/KVRNotification.h"

// Carries a show state together with the object it concerns, so that a receiver reads the state
// from the notification itself. Clone goes through the copy constructor and returns a new heap
// object with the same state; Describe writes the state as its integer value.
class KVR_EXPORT KVRTPSShowAttributWithoutModify : public KVRNotification {
public:
  KVRTPSShowAttributWithoutModify(IUnknown* iObject, KVRShowAttribut iShow)
      : KVRNotification(iObject), _show(iShow) {}
  const char* ClassName() const override { return "KVRTPSShowAttributWithoutModify"; }
  KVRNotification* Clone() const override { return new KVRTPSShowAttributWithoutModify(*this); }
  std::string Describe() const override {
    return std::string(ClassName()) + "(" + kvrhost::DescribeObject(GetObject()) + ", " +
           std::to_string(static_cast<int>(_show)) + ")";
  }
  KVRShowAttribut GetShowAttribut() const { return _show; }

private:
  KVRShowAttribut _show;
};
