// The default size operator of annotation sets: the ISO/ASME switch of a set's size
// dimensions, and the dimension information and feature-of-size attributes that the switch
// and the dimension services share. An exported static class with no instances.
#pragma once

#include "om/KVRHandler.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSAdvDim.h"
#include "tolerancing/KVRITPSDimension.h"
#include "ttrs/KVRITTRS.h"

// The four numbers of a size dimension: type DT, sub-type DU, value type V, single limit L.
struct KVR_EXPORT KVRTPSDimInfoHolder {
  int _DimType = 0;
  int _DimSubType = 0;
  int _ValueType = 0;
  int _SingleLimit = 0;
};

class KVR_EXPORT KVRTPSSetDefaultSizeOperator {
public:
  enum DefaultSizeOperatorType { OtherTypes = 0, Type2 = 1 };

  // The set switch; it comes with the standard switch of sets, and answers E_NOTIMPL until then.
  static HRESULT ASMEToISOStandardSwitchTPSSetUpdate(const KVRIQDMSet_var& iSet);
  static HRESULT ISOToASMEStandardSwitchTPSSetUpdate(const KVRIQDMSet_var& iSet);
  // These three do nothing until the standard switch of sets comes; the two checks answer 0.
  static void ASMEToISOStandardSwitchDimUpdate(const KVRBaseUnknown_var& iDimension);
  static void ISOToASMEStandardSwitchDimUpdate(const KVRBaseUnknown_var& iDimension);
  static void UpdateExistingDimensions(const KVRIQDMSet_var& iSet,
                                       const DefaultSizeOperatorType& iType, const int& iCode);
  static unsigned char CheckISOToASME_ISO14405DimValidity(const KVRBaseUnknown_var& iDimension);
  static unsigned char Is_ISO14405_Supported(const KVRBaseUnknown_var& iObject);

  // DT and DU from KVRITPSAdvDim, V and L from the limits interface; E_FAIL for a null
  // dimension, E_UNEXPECTED (after a report) when either interface is missing.
  static HRESULT GetDimInformation(const KVRITPSDimension* iDimension, KVRTPSDimInfoHolder& oInfo);
  // The first entry of the annotation's TTRS list, with a reference, into *oTTRS.
  static void GetFirstTTRSOfTPS(KVRITPS* iAnnotation, KVRITTRS** oTTRS);
  // The UF, CT/CF and NX modifiers and the UF text of the dimension's record after a switch
  // to ISO, and after one to ASME.
  static void UpdateDimFOSAttrOnASMEToISOStdSwitch(KVRITPSAdvDim* iDimension);
  static void UpdateDimFOSAttrOnISOToASMEStdSwitch(KVRITPSAdvDim* iDimension);
};
