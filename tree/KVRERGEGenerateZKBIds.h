// The modeler-tag id paths of an RGE, computed from the part's visualisation and stored on the
// RGE feature. A code extension of the RGE late types; it keeps no data.
#pragma once

#include "tree/KVRIRGEGenerateZKBIds.h"

class KVRRepPath;

class KVR_EXPORT KVRERGEGenerateZKBIds : public KVRIRGEGenerateZKBIds {
  KVR_DECLARE_CLASS(KVRERGEGenerateZKBIds, KVRBaseUnknown, KVRIRGEGenerateZKBIds)
public:
  HRESULT SetZKBIds(KVR3DViewpoint* iViewpoint) override;
  HRESULT GetZKBIds(KVRRawCollPV* oPaths) override;
  HRESULT GetZKBIdPaths(KVRRawCollPV* oPaths, KVRPathElement* iPath,
                        KVR3DViewpoint* iViewpoint) override;
  HRESULT GetZKBIdPathsChecked(KVRRawCollPV* oPaths, KVRPathElement* iPath,
                               KVR3DViewpoint* iViewpoint) override;

private:
  // The id paths of the geometry at the leaf of ioPath from the rep path of ioPath.
  HRESULT ComputePaths(KVRRawCollPV& oPaths, KVRPathElement& ioPath, const KVRRepPath& iRepPath);
};
