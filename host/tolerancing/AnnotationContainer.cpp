#include "tolerancing/AnnotationContainer.h"

#include "feature/Document.h"
#include "om/KVRRegistration.h"
#include "tolerancing/AnnotationSet.h"

namespace kvrhost {

AnnotationContainer::AnnotationContainer() : Container(kName, "KVRTPSContainer") {}

void AnnotationContainer::AddSet(AnnotationSet* iSet) {
  AddMember(iSet);
}

std::vector<AnnotationSet*> AnnotationContainer::Sets() const {
  std::vector<AnnotationSet*> sets;
  for (Feature* member : Members())
    if (auto* set = dynamic_cast<AnnotationSet*>(member); set && !set->IsNull())
      sets.push_back(set);
  return sets;
}

AnnotationContainer* AnnotationContainer::Of(const Document* iDocument) {
  return iDocument ? dynamic_cast<AnnotationContainer*>(iDocument->FindContainer(kName)) : nullptr;
}

} // namespace kvrhost

using kvrhost::AnnotationContainer;
KVR_IMPLEMENT_CLASS(AnnotationContainer, Implementation, "KVRTPSContainer")
