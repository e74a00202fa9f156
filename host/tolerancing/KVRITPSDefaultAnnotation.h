// A default annotation: one that applies to the geometry it names by rule rather than by link.
#pragma once

#include "om/KVRHandler.h"

class KVRITPSList;
class KVRPathElement;

class KVR_EXPORT KVRITPSDefaultAnnotation : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSDefaultAnnotation, KVRBaseUnknown,
                             "{926C7CA2-AC42-11D5-BE42-0002B341DD3A}")
public:
  // position 1
  virtual HRESULT Reserved1() = 0;
  // position 2: the mode of the default annotation; 1 for one that applies to selections.
  virtual HRESULT GetMode(int* oMode) = 0;
  // positions 3 to 5
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  virtual HRESULT Reserved5() = 0;
  // position 6: whether the annotation applies to the selection path, given the list of
  // annotations being filled for it.
  virtual HRESULT AppliesTo(KVRPathElement* iPath, unsigned char* oApplies,
                            KVRITPSList* iList) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSDefaultAnnotation);
