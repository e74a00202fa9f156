// The named object "AnnotationSets" of the object modeler, which other libraries may create;
// it cannot be created by name.
#pragma once

#include "om/KVRObject.h"

class KVR_EXPORT KVRAnnotationSets : public KVRObject {
  KVR_DECLARE_CLASS(KVRAnnotationSets, KVRObject)
public:
  KVRAnnotationSets();
  ~KVRAnnotationSets() override;

  // Null: the object is made only by its constructor.
  static KVRBaseUnknown* CreateItself();
};
