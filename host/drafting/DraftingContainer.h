// The drafting container of an annotation set: it carries the set's drafting standards,
// the current one being the set's standard.
#pragma once

#include "drafting/DraftingStandard.h"
#include "drafting/KVRIDftStandardManager.h"

#include <map>

namespace kvrhost {

class KVR_EXPORT DraftingContainer : public ModelObject, public KVRIDftStandardManager {
  KVR_DECLARE_CLASS(DraftingContainer, ModelObject, KVRIDftStandardManager)
public:
  explicit DraftingContainer(std::string iCurrentStandard);
  ~DraftingContainer() override;

  const std::string& CurrentStandard() const { return _current; }
  void SetCurrentStandard(std::string iName) { _current = std::move(iName); }
  // The carried standard of that name, made on first demand; null for an unknown name.
  DraftingStandard* Standard(const std::string& iName);

  HRESULT GetCurrentStandardName(wchar_t** oName) override;
  HRESULT GetStandard(const wchar_t* iName, KVRIDftStandard** oStandard) override;

private:
  std::string _current;
  std::map<std::string, KVRBaseUnknown_var> _standards;
};

} // namespace kvrhost
