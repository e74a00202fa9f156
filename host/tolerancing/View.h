// An annotation view of a set, listing the annotations it shows.
#pragma once

#include "drafting/KVRIDftCheckableObject.h"
#include "tolerancing/Annotation.h"
#include "tolerancing/KVRITPSView.h"

namespace kvrhost {

class KVR_EXPORT View : public Annotation, public KVRITPSView, public KVRIDftCheckableObject {
  KVR_DECLARE_CLASS(View, Annotation, KVRITPSView, KVRIDftCheckableObject)
public:
  explicit View(const std::string& iName);

  void Add(Annotation* iAnnotation);
  // How many times the view was checked.
  int CheckCount() const { return _checks; }

  HRESULT GetSet(KVRITPSSet** oSet) override { return Annotation::GetSet(oSet); }
  HRESULT GetAnnotations(KVRITPSList** oList) override;
  HRESULT Check() override;

private:
  std::vector<KVRBaseUnknown_WR> _annotations;
  int _checks = 0;
};

} // namespace kvrhost
