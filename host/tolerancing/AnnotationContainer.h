// The annotation container of a part or product document: its annotation sets in order.
// The annotations' TTRS and RGE live in the document's TTRS container: the annotation
// container makes them through that container's factories.
#pragma once

#include "feature/Container.h"
#include "ttrs/KVRIRGEFactory.h"
#include "ttrs/KVRITTRSFactory.h"

namespace kvrhost {

class AnnotationSet;

class KVR_EXPORT AnnotationContainer : public Container,
                                       public KVRITTRSFactory,
                                       public KVRIRGEFactory {
  KVR_DECLARE_CLASS(AnnotationContainer, Container, KVRITTRSFactory, KVRIRGEFactory)
public:
  static constexpr const char* kName = "KVRTPSCont";
  AnnotationContainer();

  void AddSet(AnnotationSet* iSet);
  std::vector<AnnotationSet*> Sets() const;
  // The document's annotation container, or null.
  static AnnotationContainer* Of(const Document* iDocument);

  // KVRITTRSFactory and KVRIRGEFactory of the document's TTRS container; E_FAIL without one.
  HRESULT CreateTTRS(const KVRListValKVRBaseUnknown_var& iElements, KVRITTRS_var& oTTRS,
                     int iMode) override;
  HRESULT CombineTTRS(KVRITTRS* iFirst, KVRITTRS* iSecond, KVRITTRS_var& oTTRS) override;
  HRESULT AcceptTTRS(KVRITTRS* iTTRS, int iMode) override;
  HRESULT CreateRGE(const KVRBaseUnknown_var& iSupport, KVRIRGE_var& oRGE, int iMode) override;

  // KVRIContainer: members "KVRITTRS" are the TTRS of the container's sets, set by set in
  // creation order; any other name lists the container's own members.
  HRESULT ListMembersHere(const char* iInterfaceName, KVRIUnknownList** oList) override;
};

} // namespace kvrhost
