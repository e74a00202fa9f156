// The modeler-tag id paths of an RGE: one path per cell of its geometry, the representation ids
// of the part's visualisation followed by the cell's number. They are stored on the RGE feature
// as two integer lists: "TTRSZKBIdPart", the first path without its last id (the prefix that
// all paths share), and "TTRSZKBId", the last id of every path in path order. Path i is the
// prefix followed by the i-th id. The TTRS services read the stored lists to find TTRS by tag.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRRawCollPV.h"

class KVR3DViewpoint;
class KVRPathElement;

// The names of the stored lists.
inline constexpr const char* KVRRGEZKBIdAttribute = "TTRSZKBId";
inline constexpr const char* KVRRGEZKBIdPartAttribute = "TTRSZKBIdPart";

class KVR_EXPORT KVRIRGEGenerateZKBIds : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRIRGEGenerateZKBIds, KVRBaseUnknown,
                             "{0ADFF24E-BB0A-4C45-969C-1D763B68EEBE}")
public:
  // 1: computes the id paths and stores them; the answer of the computation.
  virtual HRESULT SetZKBIds(KVR3DViewpoint* iViewpoint) = 0;
  // 2: appends to oPaths a new KVRRawCollint per stored id path (the caller deletes them);
  // E_FAIL when nothing is stored.
  virtual HRESULT GetZKBIds(KVRRawCollPV* oPaths) = 0;
  // 3: appends to oPaths a new KVRRawCollint per computed id path (the caller deletes them);
  // iPath is not read; a null viewpoint makes one for the call.
  virtual HRESULT GetZKBIdPaths(KVRRawCollPV* oPaths, KVRPathElement* iPath,
                                KVR3DViewpoint* iViewpoint) = 0;
  // 4: the same computation through the RGE's QDM topology, reporting every failure.
  virtual HRESULT GetZKBIdPathsChecked(KVRRawCollPV* oPaths, KVRPathElement* iPath,
                                       KVR3DViewpoint* iViewpoint) = 0;
};
KVR_DECLARE_HANDLER(KVRIRGEGenerateZKBIds);
