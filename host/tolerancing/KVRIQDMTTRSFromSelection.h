// The TTRS of a selection (QDM 66).
#pragma once

#include "ttrs/KVRITTRS.h"

class KVRSO;

class KVR_EXPORT KVRIQDMTTRSFromSelection : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMTTRSFromSelection, KVRBaseUnknown)
public:
  // position 1: the TTRS on the RGE of the leaf elements of the paths in iSelection (made
  // when missing, then handed out again), with a reference for the caller; E_FAIL and null
  // when no leaf can carry an RGE. The other arguments are given (8, root, 0, 1, 0).
  virtual HRESULT GetTTRSFromSelection(KVRSO* iSelection, KVRITTRS** oTTRS, int iKind,
                                       KVRBaseUnknown* iRoot, int iFirst, int iSecond,
                                       int iThird) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMTTRSFromSelection);
