// The bits of a featurize mode: how a selected element becomes a feature the annotation can
// point at.
#pragma once

enum KVRMfFeaturizeMode : unsigned int {
  MfPermanentBody = 0x01,
  // The B-rep feature stands on the last feature that made the element.
  MfLastFeatureSupport = 0x10,
  // The B-rep feature stands on the feature the element was selected in.
  MfSelectingFeatureSupport = 0x20
};
