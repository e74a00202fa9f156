// KVRITTRSAdvanced on TTRS: a host extension that answers the codes of its TTRS from the TTRS's
// geometry, except the fields a test forced.
#pragma once

#include "ttrs/KVRIQDMTTRS.h"
#include "ttrs/KVRITTRSAdvanced.h"
#include "ttrs/KVRITTRSFeatureType.h"
#include "ttrs/TTRSCodes.h"

namespace kvrhost {

class KVR_EXPORT TTRSAdvanced : public KVRITTRSAdvanced,
                                public KVRITTRSFeatureType,
                                public KVRIQDMTTRS {
  KVR_DECLARE_CLASS(TTRSAdvanced, KVRBaseUnknown, KVRITTRSAdvanced, KVRITTRSFeatureType,
                    KVRIQDMTTRS)
public:
  // The fields set in iCodes are answered from now on instead of the computed ones.
  void Force(const TTRSCodes& iCodes) { _forced.Override(iCodes); }
  // The codes the extension answers.
  TTRSCodes Codes();

  HRESULT GetTTRSClass(int* oClass) override;
  HRESULT GetTypeCode(int* oCode) override;
  HRESULT GetGeometrySubType(int* oSubType) override;
  HRESULT GetPrismaticSubKind(int* oKind) override;
  HRESULT GetGeometryBits(unsigned int* oBits) override;
  HRESULT GetFeatureOfSize(int* oAnswer) override;

  // KVRITTRSFeatureType: the feature types, or the ASME ones under the ASME flag.
  HRESULT GetFeatureTypes(KVRRawCollint& oTypes, int iAsmeOrAnsi) override;
  // KVRIQDMTTRS: the code of the pair from the TTRS rules.
  HRESULT QDMTTRSReserved1() override { return E_NOTIMPL; }
  HRESULT QDMTTRSReserved2() override { return E_NOTIMPL; }
  HRESULT GetClassCode(KVRITTRS* iOther, int* oCode) override;

private:
  TTRSCodes _forced;
};

} // namespace kvrhost
