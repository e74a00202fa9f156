// A display target: the objects added to it, in order. It answers KVRIModelEvents as every
// object does. Additions and removals are logged as "AddObject <target> <object>" and
// "RemoveObject <target> <object> <mode>".
#pragma once

#include "feature/ModelObject.h"
#include "vis/KVRIDisplayTarget.h"

#include <vector>

namespace kvrhost {

class KVR_EXPORT DisplayTarget : public ModelObject, public KVRIDisplayTarget {
  KVR_DECLARE_CLASS(DisplayTarget, ModelObject, KVRIDisplayTarget)
public:
  DisplayTarget();

  const std::vector<KVRBaseUnknown_var>& Objects() const { return _objects; }

  HRESULT AddObject(KVRBaseUnknown* iObject) override;
  HRESULT RemoveObject(KVRBaseUnknown* iObject, int iMode) override;

private:
  std::vector<KVRBaseUnknown_var> _objects;
};

} // namespace kvrhost
