// A command that puts an inert manipulator on a 2D rep: editing the rep through it changes
// nothing (dragging in the 2D diagram of a set).
#pragma once

#include "vis/KVRCommand.h"

#include <memory>

class KVR2DRep;

class KVR_EXPORT KVRTPS2DDummyManipulator : public KVRCommand {
public:
  explicit KVRTPS2DDummyManipulator(KVR2DRep* iRep);
  ~KVRTPS2DDummyManipulator() override;
  KVR2DManipulator* GetManipulator() const { return _manipulator.get(); }

private:
  static void EmptyMethod(KVRCommand* iCommand, KVRNotification* iNotification,
                          KVRCallbackData iData);

  std::unique_ptr<KVR2DManipulator> _manipulator;
};
