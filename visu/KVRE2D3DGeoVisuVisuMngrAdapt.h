// The visualisation extension of the off-screen manager, in its 2D and 3D forms: one root bag
// holding the rep of every child of the manager, grown as children are added.
#pragma once

#include "vis/KVRExtIVisu.h"

class KVRVisManager;

class KVR_EXPORT KVRE2D3DGeoVisuVisuMngrAdapt : public KVRExtIVisu {
  KVR_DECLARE_CLASS(KVRE2D3DGeoVisuVisuMngrAdapt, KVRExtIVisu)
public:
  KVRE2D3DGeoVisuVisuMngrAdapt();
  ~KVRE2D3DGeoVisuVisuMngrAdapt() override;
  // Adds the rep of a child that a KVRQDMModifyAddChild names; the root must exist.
  int ModifyRep(KVRNotification& iNotification) override;
  // Whether a child's rep is of the kind the root holds.
  virtual unsigned char IsExpectedRep(KVRRep* iRep) = 0;
  // A new root, with one reference for the caller.
  virtual KVRRep* CreateRootRep() = 0;

protected:
  KVRRep* BuildRep() override;

private:
  // Builds the child's rep through the visualisation manager and adds it to the root when it
  // is of the expected kind.
  void AddChildRep(KVRRep& ioRoot, KVRBaseUnknown* iChild);

  KVRVisManager* _visManager;
};
