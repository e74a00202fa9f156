// The feature-of-size toolbox of the tolerancing model: the UF, CT/CF and NX modifier values of
// a dimension when its set switches between ISO and ASME, and two attribute updates. The
// stand-in's values are simple deterministic functions of the arguments, and every call is
// logged ("DimFOS.<operation> <arguments>").
#pragma once

#include "om/KVRHandler.h"

class KVRIQDMISOSizesModifiers;

class KVR_EXPORT KVRTPSDimFOS {
public:
  // 1 when the features outnumber the components, -2 for a single feature, else 0.
  static int GetUFModValueOnSwitchStandardToISO(int iSubSizeCase, int iComponents,
                                                int iSurfaces, int iTotal);
  // The record's CT/CF modifier when there are features to repeat (sub-size case set), else 0.
  static int GetCTModValueOnSwitchStandardToISO(KVRIQDMISOSizesModifiers* iRecord,
                                                int iSubSizeCase);
  // The component count when UF is 1, else 0.
  static int GetNXmodValueOnSwitchStandardToISO(int iSizeCase, int iSubSizeCase, int iUF,
                                                int iComponents, int iTotal);
  // 1 when the record has CT and there are several components, else 0.
  static int GetCFModValueOnSwitchStandardToASME(KVRIQDMISOSizesModifiers* iRecord,
                                                 int iSubSizeCase, int iComponents, int iSurfaces,
                                                 int iTotal);
  // The CF value.
  static int GetNXmodValueOnSwitchStandardToASME(int iSubSizeCase, int iCF);
  // Logged; S_OK for a dimension, E_FAIL for null.
  static HRESULT UpdatedDimAttributeValuesForAddDimRep(KVRBaseUnknown* iDimension);
  static HRESULT UpdatedDimAttributeValuesForAddDRT2Description(KVRBaseUnknown* iDimension);
};
