// The TTRS factory of a TTRS container.
#pragma once

#include "ttrs/KVRITTRS.h"

class KVR_EXPORT KVRITTRSFactory : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITTRSFactory, KVRBaseUnknown)
public:
  // position 1: the TTRS of a list of elements: faces or RGE make a TTRS on RGE, TTRS make a
  // TTRS of TTRS (two TTRS made again give the TTRS made first). An empty list answers S_OK
  // with a null TTRS; elements of mixed or unknown kinds answer E_FAIL. iMode is 0.
  virtual HRESULT CreateTTRS(const KVRListValKVRBaseUnknown_var& iElements, KVRITTRS_var& oTTRS,
                             int iMode) = 0;
  // position 2: the combination of two TTRS, in that order.
  virtual HRESULT CombineTTRS(KVRITTRS* iFirst, KVRITTRS* iSecond, KVRITTRS_var& oTTRS) = 0;
  // position 3: S_OK when the factory accepts to edit the TTRS (one of its own, still in the
  // model); E_FAIL otherwise. iMode is 0.
  virtual HRESULT AcceptTTRS(KVRITTRS* iTTRS, int iMode) = 0;
};
KVR_DECLARE_HANDLER(KVRITTRSFactory);
