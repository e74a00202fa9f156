// A pick path: the reps from the root of a viewpoint's scene down to the picked one, and the
// decoding of modeler tags into such a path.
#pragma once

#include "vis/KVR3DViewpoint.h"
#include "vis/KVRRep.h"

#include <vector>

class KVR_EXPORT KVRPickPath {
public:
  explicit KVRPickPath(KVR3DViewpoint& iViewpoint) : _viewpoint(&iViewpoint) {}
  KVRPickPath(const KVRPickPath&) = default;
  KVRPickPath& operator=(const KVRPickPath&) = default;
  ~KVRPickPath() = default;

  KVR3DViewpoint* GetViewpoint() const { return _viewpoint; }
  // Appends a rep below the last one; the second argument is kept for callers (0).
  void AddRep(KVRRep* iRep, int iReserved = 0);
  int GetSize() const { return static_cast<int>(_reps.size()); }
  // The rep at a 0-based position from the root, or null.
  KVRRep* GetRep(int iIndex) const;
  // The leaf rep, or null for an empty path.
  KVRRep* GetLeafRep() const { return _reps.empty() ? nullptr : _reps.back().get(); }

private:
  KVR3DViewpoint* _viewpoint;
  std::vector<KVRRep_var> _reps;
};

// Completes the pick path from a root rep: the rep under it whose ZKB id is the last prefix id
// (the part), then that rep's children carrying the cell ids, in their order. The call and its
// ids are logged. E_FAIL for a null root, no ids or a prefix found nowhere under the root.
KVR_EXPORT HRESULT KVRDecodeRepPathFromIDs(KVRPickPath& ioPath, KVRRep* iRoot, int iPrefixCount,
                                           const unsigned int* iPrefixIds, int iCellCount,
                                           const unsigned int* iCellIds);
