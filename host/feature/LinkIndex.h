// The links between features: every feature-valued attribute entry (an annotation's "TTRS", a
// TTRS's "Components" and "RepresentedTTRS", ...) is recorded here under the feature it points
// at, so that the features pointing at a feature are found without a scan of the model.
#pragma once

#include "om/KVRBaseUnknown_WR.h"
#include "om/KVRListValKVRBaseUnknown_var.h"

#include <string>

namespace kvrhost {

class KVR_EXPORT LinkIndex {
public:
  // Records that iSource points at iTarget through entry iPosition (from 1) of iAttribute.
  static void Add(KVRBaseUnknown* iTarget, KVRBaseUnknown* iSource, const char* iAttribute,
                  int iPosition);
  // Forgets the links that iSource's attribute held towards iTarget.
  static void Remove(KVRBaseUnknown* iTarget, KVRBaseUnknown* iSource, const char* iAttribute);
  // Forgets every link towards a target that goes.
  static void ForgetTarget(KVRBaseUnknown* iTarget);
  // A new list, deleted by the caller, of the live sources pointing at iTarget that answer
  // iIID, one entry per link, in the order the links were made; null when there are none.
  static KVRListValKVRBaseUnknown_var* PointingObjects(KVRBaseUnknown* iTarget, const IID& iIID);
  // The number of live links towards iTarget.
  static int Count(KVRBaseUnknown* iTarget);
};

} // namespace kvrhost
