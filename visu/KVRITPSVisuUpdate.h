// How an annotation keeps its visualisation, its connection in the visualisation graph and its
// tree node in step with the model.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRRawCollPV.h"
#include "vis/KVRShowAttribut.h"

class KVRIModelEvents;

class KVR_EXPORT KVRITPSVisuUpdate : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSVisuUpdate, KVRBaseUnknown,
                             "{B9298466-C1E2-11D4-94DE-001083793121}")
public:
  // 1: creation notifications to the fathers (iFather, or all of them when null).
  virtual HRESULT CreateVisu(unsigned char iMode, KVRBaseUnknown* iFather) = 0;
  // 2: modification notification on the feature's own dispatcher.
  virtual HRESULT ModifyVisu() = 0;
  // 3: show-attribute notification when the show state differs.
  virtual HRESULT ModifyVisuShowNoShow(KVRShowAttribut iShow) = 0;
  // 4: deletion notification.
  virtual HRESULT DeleteVisu(unsigned char iMode) = 0;
  // 5: connects the feature under its chosen father.
  virtual HRESULT Connect(KVRBaseUnknown* iFather) = 0;
  // 6: disconnects the feature from all its model fathers.
  virtual HRESULT Deconnect(KVRBaseUnknown* iFather) = 0;
  // 7: the feature's own model events, with a reference for the caller.
  virtual HRESULT GetDispatcher(KVRIModelEvents** oDispatcher) = 0;
  // 8 to 10: the 2D counterparts.
  virtual HRESULT CreateVisu2D(unsigned char iMode, KVRBaseUnknown* iFather) = 0;
  virtual HRESULT ModifyVisu2D() = 0;
  virtual HRESULT DeleteVisu2D() = 0;
  // 11: redraws the tree node of every father.
  virtual HRESULT CreateNode() = 0;
  // 12: redraws the feature's node, with its children when iWithChildren is non-zero.
  virtual HRESULT RedrawNode(unsigned char iWithChildren) = 0;
  // 13: redraws the parent node of the feature.
  virtual HRESULT DeleteNode() = 0;
  // 14: the first father, with a reference for the caller.
  virtual HRESULT GetGraphFather(KVRBaseUnknown** oFather) = 0;
  // 15: the pick paths of the feature.
  virtual HRESULT GetAllPaths(KVRRawCollPV* oPaths) = 0;
  // 16: stores the show state and notifies it without touching the model.
  virtual HRESULT ModifyVisuShowNoShowWithoutModel(KVRShowAttribut iShow) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSVisuUpdate);
