// The TTRS modeler's own view of an RGE: its kind and its support element.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIRGEInternal : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIRGEInternal, KVRBaseUnknown)
public:
  // Kinds of RGE, by what they stand on.
  static constexpr int kOnCell = 0;        // a face, an edge or a vertex
  static constexpr int kOnElement = 1;     // a connector, a constructed geometry, an axis system
  static constexpr int kOnBRepFeature = 5; // a B-rep feature

  // position 1: the kind of the RGE.
  virtual HRESULT GetRGEKind(int* oKind) = 0;
  // position 2: the support element; E_FAIL and null when it has none (any more).
  virtual HRESULT GetSupportElement(KVRBaseUnknown_var& oSupport) = 0;
};
KVR_DECLARE_HANDLER(KVRIRGEInternal);
