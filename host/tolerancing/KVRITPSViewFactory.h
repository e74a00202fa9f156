// The view factory of an annotation set: a new view of the set on a plane.
#pragma once

#include "om/KVRHandler.h"

class KVRMathPlane;

class KVRITPSView;

class KVR_EXPORT KVRITPSViewFactory : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSViewFactory, KVRBaseUnknown,
                             "{83AC7411-1500-11D4-949B-0004AC96129F}")
public:
  // position 1: a new view of the set on iPlane, of kind iKind, for iObject; iViewData names
  // the view when it answers KVRISpecObject. The three integers are the tolerancing library's.
  // Logged as "CreateView <set> <kind> <a> <b> <c> o (x, y, z) d1 (..) d2 (..)". oView (may be
  // null) receives the view with a reference.
  virtual HRESULT CreateView(KVRBaseUnknown* iViewData, const KVRMathPlane& iPlane, int iKind,
                             int iFirst, int iSecond, int iThird, KVRBaseUnknown* iObject,
                             KVRITPSView** oView) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSViewFactory);
