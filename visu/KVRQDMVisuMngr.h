// The off-screen visualisation manager: other libraries get the 2D or 3D rep of any model
// object without a window. The manager attaches itself, as the root of a path with a private
// viewpoint, to the host's visualisation manager for one visualisation interface; the objects
// it visualises become its children, and the visualisation extension on its own type keeps
// one root bag holding the rep of every child.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRSysSimpleHashTable.h"

class KVRRep;
class KVRVisManager;
class KVR3DViewpoint;

enum KVRQDMVisuMngrMode : int {
  KVRQDMVisuMngrMode2D = 0, // KVRI2DGeoVisu
  KVRQDMVisuMngrMode3D = 1  // KVRI3DGeoVisu
};

class KVR_EXPORT KVRQDMVisuMngr : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRQDMVisuMngr, KVRBaseUnknown)
public:
  KVRQDMVisuMngr();
  ~KVRQDMVisuMngr() override;
  // The extensions of the manager are registered on its class name.
  const char* IsA() const override { return "KVRQDMVisuMngr"; }

  // Attaches the manager for the mode's interface (none for another mode). E_FAIL without a
  // visualisation manager (never had or after Destroy) or when the path cannot be made.
  HRESULT Init(KVRQDMVisuMngrMode iMode);
  // Makes iObject a child when it is new and writes its rep into *oRep, with a reference for
  // the caller (*oRep should be null on entry; it is written only when the object answers the
  // mode's interface). E_FAIL for a null argument or when no rep is had.
  HRESULT Visualize(KVRBaseUnknown* iObject, KVRRep** oRep);
  // Detaches the manager and disconnects every child; E_FAIL without a visualisation manager.
  HRESULT Destroy();
  // The child table itself: the model objects, each once, in the order they came.
  KVRSysSimpleHashTable* GetChildList() { return _children; }

private:
  KVRQDMVisuMngrMode _mode = KVRQDMVisuMngrMode3D;
  KVRVisManager* _visManager = nullptr;
  KVR3DViewpoint* _viewpoint = nullptr;
  KVRSysSimpleHashTable* _children = nullptr;
};
