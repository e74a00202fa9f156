/*
 * Creates a manipulator for the given rep and ties its edit notification to an empty callback, so
 * an edit reaches this command and ends there with the rep unchanged.
 */
#include "visu/KVRTPS2DDummyManipulator.h"

#include "vis/KVR2DRep.h"

namespace {

// The manipulator of the diagram, which acts on nothing.
class TPSSetDummyManipulator : public KVR2DManipulator {
public:
  TPSSetDummyManipulator(KVRCommand* iFather, KVR2DRep* iRep)
      : KVR2DManipulator("TPSSetDummyManipulator", iFather, iRep) {}
};

} // namespace

KVRTPS2DDummyManipulator::KVRTPS2DDummyManipulator(KVR2DRep* iRep)
    : KVRCommand(nullptr, nullptr),
      _manipulator(std::make_unique<TPSSetDummyManipulator>(this, iRep)) {
  // The manipulator has to exist before this call; the member initializer has already made it.
  AddAnalyseNotificationCB(_manipulator.get(), KVRManipulator::GetKVREdit(), &EmptyMethod, nullptr);
}

KVRTPS2DDummyManipulator::~KVRTPS2DDummyManipulator() = default;

void KVRTPS2DDummyManipulator::EmptyMethod(KVRCommand*, KVRNotification*, KVRCallbackData) {}
