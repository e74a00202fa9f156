// The 2D diagram of an annotation set: one framed column per TTRS holding the 2D reps of the
// annotations that point at it, the columns stacked inside a frame titled with the set's name,
// and successive sets of a document stacked below each other.
#pragma once

#include "vis/KVRExtIVisu.h"

#include <memory>

class KVRTPS2DDummyManipulator;

class KVRETPS2DGeoVisuSetK1K2 : public KVRExtIVisu {
  KVR_DECLARE_CLASS(KVRETPS2DGeoVisuSetK1K2, KVRExtIVisu)
public:
  KVRETPS2DGeoVisuSetK1K2();
  ~KVRETPS2DGeoVisuSetK1K2() override;
  // A 2D-diagram notification lays the diagram out again; a related-surfaces one is ignored.
  int ModifyRep(KVRNotification& iNotification) override;
  // The gap between columns and around them.
  int GetGap() const { return _gap; }

protected:
  KVRRep* BuildRep() override;

private:
  int _gap = 8;
  // (ours) The inert manipulator put on the root: the extension keeps it while it lives.
  std::unique_ptr<KVRTPS2DDummyManipulator> _manipulator;
};
