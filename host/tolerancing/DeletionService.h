// Component TPS 25: removal of features from the model.
#pragma once

#include "tolerancing/KVRITPSDeletionService.h"

namespace kvrhost {

class KVR_EXPORT DeletionService : public KVRITPSDeletionService {
  KVR_DECLARE_CLASS(DeletionService, KVRBaseUnknown, KVRITPSDeletionService)
public:
  HRESULT RemoveObject(KVRBaseUnknown* iObject) override;
};

} // namespace kvrhost
