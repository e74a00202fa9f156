// A body imported into a part: the movables of the product its source lies in and of the
// product that receives it (held weakly: they belong to the assembly), and its import state.
#pragma once

#include "feature/Feature.h"
#include "geometry/KVRIMechanicalImportInternal.h"
#include "om/KVRBaseUnknown_WR.h"

namespace kvrhost {

class KVR_EXPORT ImportedBody : public Feature, public KVRIMechanicalImportInternal {
  KVR_DECLARE_CLASS(ImportedBody, Feature, KVRIMechanicalImportInternal)
public:
  ImportedBody(const std::string& iName, KVRBaseUnknown* iSource, KVRBaseUnknown* iTarget,
               int iState = 0);

  // KVRIMechanicalImportInternal
  HRESULT GetImportState(int* oState) override;
  HRESULT GetMovables(KVRBaseUnknown** oSource, KVRBaseUnknown** oTarget) override;

private:
  KVRBaseUnknown_WR _source;
  KVRBaseUnknown_WR _target;
  int _state;
};

} // namespace kvrhost
