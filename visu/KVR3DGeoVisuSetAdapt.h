// The exported base of the 3D visualisation extensions of annotation sets: updates meant for
// the 2D diagram are ignored, and the subclasses get the related-surfaces bag of a set (the
// geometry of the TTRS that the set's annotations point at, drawn in the colour of the
// tolerance display settings). Subclasses give BuildRep.
#pragma once

#include "services/KVRITPSTTRSServices.h"
#include "vis/KVRExtIVisu.h"

class KVRITTRS;
class KVRITTRSList;
class KVR3DBagRep;

class KVR_EXPORT KVR3DGeoVisuSetAdapt : public KVRExtIVisu {
  KVR_DECLARE_CLASS(KVR3DGeoVisuSetAdapt, KVRExtIVisu)
public:
  KVR3DGeoVisuSetAdapt();
  ~KVR3DGeoVisuSetAdapt() override;
  // A 2D-diagram notification answers 1 at once; any other goes to the base.
  int ModifyRep(KVRNotification& iNotification) override;

protected:
  // Adds to the bag the existing 3D rep of each geometric component of the TTRS. E_FAIL and
  // nothing done for a null argument or without TTRS services.
  HRESULT AddSurfaceInBag(KVRITTRS* iTTRS, KVR3DBagRep* ioBag);
  // Colours the non-null bags with the related-surfaces colour (red when the settings give
  // none), opaque, inherited by their children. E_FAIL and nothing done when both are null or
  // the settings controller is missing.
  HRESULT ApplyRelatedGraphicProperties(KVR3DBagRep* ioBag1, KVR3DBagRep* ioBag2);
  // Adds to the bag a new 3D rep of each TTRS of the list that is made on RGE. E_FAIL and
  // nothing done for a null argument.
  HRESULT FillRelatedSurfaceBag(KVRITTRSList* iTTRSList, KVR3DBagRep* ioBag);
  // The setting "relatedsurfaces" of "KVRTPSEditorVisu" (0 when it cannot be read); non-zero
  // asks for the related-surfaces bag.
  int IsRelatedSurfaceOn();

private:
  KVRITPSTTRSServices_var _TTRSServices;
};
