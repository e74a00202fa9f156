// The annotation container of a part or product document: its annotation sets in order.
#pragma once

#include "feature/Container.h"

namespace kvrhost {

class AnnotationSet;

class KVR_EXPORT AnnotationContainer : public Container {
  KVR_DECLARE_CLASS(AnnotationContainer, Container)
public:
  static constexpr const char* kName = "KVRTPSCont";
  AnnotationContainer();

  void AddSet(AnnotationSet* iSet);
  std::vector<AnnotationSet*> Sets() const;
  // The document's annotation container, or null.
  static AnnotationContainer* Of(const Document* iDocument);
};

} // namespace kvrhost
