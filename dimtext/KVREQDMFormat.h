// The numerical formats of annotation features: the main format of tolerance targets,
// tolerances and reference frames, the secondary format of dimensions, and the value-to-text
// and unit-name services on them and on annotation sets.
#pragma once

#include "dimtext/KVRIQDMNumFormatMangement.h"
#include "drafting/KVRAnnFormatProperty.h"

// The annotation standard of the feature behind a format extension: that of its set's
// drafting container; E_FAIL for a feature of a clipboard source.
class KVREQDMStandardOfFeature {
protected:
  static HRESULT StandardOf(KVRBaseUnknown* iFeature, KVRIAnnotationStandard_var& oStandard);
};

class KVR_EXPORT KVREQDMFormat : public KVRAnnFormatProperty, private KVREQDMStandardOfFeature {
  KVR_DECLARE_CLASS(KVREQDMFormat, KVRAnnFormatProperty)
public:
  KVREQDMFormat();

  HRESULT GetAvailableFormatDisplayFactor(int& oCount) override;
  // Keeps the display factor within the new description's factors and the unit of the
  // description's kind.
  HRESULT SetFormatName(const KVRUnicodeString& iName) override;
  HRESULT SetFormatDisplayFactor(const int& iFactor) override;

protected:
  KVRDrwNumDispDescr_var DoGetDescriptionFromName(const KVRUnicodeString& iName) override;
  HRESULT DoGetStandard(KVRIAnnotationStandard_var& oStandard) override;
};

class KVR_EXPORT KVREQDMSecondaryFormat : public KVRAnnFormatProperty,
                                          private KVREQDMStandardOfFeature {
  KVR_DECLARE_CLASS(KVREQDMSecondaryFormat, KVRAnnFormatProperty)
public:
  KVREQDMSecondaryFormat();

protected:
  HRESULT DoGetStandard(KVRIAnnotationStandard_var& oStandard) override;
};

class KVR_EXPORT KVREQDMNumFormatMangement : public KVRIQDMNumFormatMangement {
  KVR_DECLARE_CLASS(KVREQDMNumFormatMangement, KVRBaseUnknown, KVRIQDMNumFormatMangement)
public:
  KVRUnicodeString GetValueStringAsPerFormat(const double& iValue, NumFormatType iFormatType,
                                             unsigned char iShowPlus) override;
  KVRUnicodeString GetValueStringWithPrecision(const double& iValue, const int& iDecimals) override;
  HRESULT GetFormatUnitName(KVRUnicodeString& oUnitName, NumFormatType iFormatType) override;
  int IsSecondaryFormatDefined() override;
};

// Whether the object carries a main numerical format: 1 or 0.
extern "C" KVR_EXPORT int KVRTPSConditionNumFormatProperty(KVRBaseUnknown* iObject);
