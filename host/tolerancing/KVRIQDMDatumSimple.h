// A simple datum as the tolerancing interface library describes it: its label, whether it is
// a contacting feature, its projected extension and its theoretical-size flags.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRIQDMDatumSimple : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIQDMDatumSimple, KVRBaseUnknown)
public:
  // position 1: the label as a new wide text that the caller frees with KVRFreeWideString.
  virtual HRESULT GetLabel(wchar_t** oLabel) = 0;
  // position 2: 1 when the datum is a contacting feature.
  virtual HRESULT IsContactingFeature(KVRBoolean* oContacting) = 0;
  // position 3: 1 when the datum has a projected extension.
  virtual HRESULT HasProjectedExtension(KVRBoolean* oProjected) = 0;
  // position 4 (ours): the projected-extension data: whether its values are hidden, whether
  // its length is valued, its offset and its length (millimetres; the largest double when
  // not valued).
  virtual HRESULT GetProjectedExtensionData(KVRBoolean* oValuesHidden, KVRBoolean* oLengthValued,
                                            double* oOffset, double* oLength) = 0;
  // position 5 (ours): the first and the second theoretical-size flags.
  virtual HRESULT GetTheoreticalSizeFlags(KVRBoolean* oFirst, KVRBoolean* oSecond) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMDatumSimple);
