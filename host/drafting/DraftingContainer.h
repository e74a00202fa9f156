// The drafting container of an annotation set: it carries the set's drafting standards,
// the current one being the set's standard.
#pragma once

#include "drafting/DraftingStandard.h"
#include "drafting/KVRIDftElementWithStandard.h"
#include "drafting/KVRIDftStandardManager.h"
#include "drafting/KVRIDrwAccessContainer.h"
#include "drafting/KVRIDrwConnectorFactory.h"
#include "feature/KVRIContainer.h"

#include <map>
#include <vector>

namespace kvrhost {

class KVR_EXPORT DraftingContainer : public ModelObject,
                                     public KVRIDftStandardManager,
                                     public KVRIDrwAccessContainer,
                                     public KVRIContainer,
                                     public KVRIDrwConnectorFactory {
  KVR_DECLARE_CLASS(DraftingContainer, ModelObject, KVRIDftStandardManager, KVRIDrwAccessContainer,
                    KVRIContainer, KVRIDrwConnectorFactory)
public:
  explicit DraftingContainer(std::string iCurrentStandard);
  ~DraftingContainer() override;

  const std::string& CurrentStandard() const { return _current; }
  void SetCurrentStandard(std::string iName) { _current = std::move(iName); }
  // The carried standard of that name, made on first demand; null for an unknown name.
  DraftingStandard* Standard(const std::string& iName);

  HRESULT GetCurrentStandardName(wchar_t** oName) override;
  HRESULT GetCurrentStandardName(char** oName) override;
  HRESULT GetStandard(const wchar_t* iName, KVRIDftStandard** oStandard) override;
  // The current standard.
  HRESULT GetAnnotationStandard(KVRIAnnotationStandard** oStandard) override;

  // KVRIContainer: the connectors it holds ("KVRIDrwConnector"), in creation order.
  HRESULT ListMembersHere(const char* iInterfaceName, KVRIUnknownList** oList) override;
  // KVRIDrwConnectorFactory: a new connector it holds.
  HRESULT CreateDrwConnector(KVRBaseUnknown* iContext, KVRBaseUnknown* iPointed,
                             KVRBaseUnknown* iFeature, KVRBaseUnknown* iView, int iAssociativity,
                             KVRIDrwConnector** oConnector, int iType, int iFirst, int iSecond,
                             KVRCell* iCell, KVRBody* iBody) override;

private:
  std::vector<KVRBaseUnknown_var> _connectors;
  std::string _current;
  std::map<std::string, KVRBaseUnknown_var> _standards;
};

// The drafting standard of an annotation set: the current standard of its drafting
// container.
class KVR_EXPORT SetDraftingStandard : public KVRIDftElementWithStandard {
  KVR_DECLARE_CLASS(SetDraftingStandard, KVRBaseUnknown, KVRIDftElementWithStandard)
public:
  HRESULT GetDraftingStandard(KVRIDftStandard** oStandard) override;
};

} // namespace kvrhost
