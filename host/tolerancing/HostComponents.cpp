/*
 * Fills the numbered component tables and registers the components made by name. Library rows
 * carry a late type and an interface identifier, while host rows carry a factory built by
 * MakeFactory. The filling runs during static initialisation through kFilled, and can also be
 * called directly.
 */
#include "tolerancing/HostComponents.h"

#include "geometry/ThreadFeature.h"
#include "om/KVRInstantiateComponent.h"
#include "tolerancing/AnnotationModelManager.h"
#include "tolerancing/BrowserToleranceSettingController.h"
#include "tolerancing/DeletionService.h"
#include "tolerancing/EditorSettingController.h"
#include "tolerancing/InfraSettingController.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/RelationAnalyser.h"
#include "tolerancing/TolerancingUIServices.h"

namespace kvrhost {

namespace {

// The general services of the library and their generation delegates (the host's other
// libraries) answer interfaces laid out like these.
constexpr IID kIQDMServices = KVR_IID("{E8D822E5-2ED2-42DA-9B71-E09CBED98E1F}");
constexpr IID kITPSServices = KVR_IID("{8ABD7966-6B76-11D3-A936-006094B99C4B}");

// A host component: a new object asked for the caller's interface (the table rows ask for
// none, and get the component's own interface).
template <class C, class I> kvrom::ComponentFactory MakeFactory() {
  return [](const IID& iIID, void** oPPV) -> HRESULT {
    if (!oPPV)
      return E_INVALIDARG;
    *oPPV = nullptr;
    // Attach takes over the new object's own reference and QueryInterface adds the caller's. When
    // this handler goes out of scope its reference is dropped, so the caller holds the only one
    // left, or the object goes away if the query failed.
    KVRBaseUnknown_var component;
    component.Attach(static_cast<I*>(new C));
    // An all-default identifier stands for "no interface named", which is what the numbered tables
    // pass; I::ClassIID then makes the result match the interface given to MakeFactory.
    const IID wanted = iIID == IID{} ? I::ClassIID : iIID;
    return component->QueryInterface(wanted, oPPV);
  };
}

constexpr int kTPSRelationAnalyser = 37;
constexpr int kQDMDimServices = 73;
// The dimension services of the library (its identifier is the library's).
constexpr IID kIQDMDimServices = KVR_IID("{6B4F2C61-0D3E-4A57-9E21-73D5C0A1B973}");

// The comma expression calls the filler for its effect and yields true. This can run before other
// files' statics are ready, which works for the tables because they are created on first use.
const bool kFilled = (FillTolerancingComponentTables(), true);

} // namespace

// A repeated call assigns the same table rows again by family and number. Session overrides live
// in a separate map and are not touched.
void FillTolerancingComponentTables() {
  (void)kFilled;
  // This row and the next name the same late type but ask it for different interfaces, QDM 56 for
  // kIQDMServices and TPS 0 for kITPSServices.
  DefineLibraryComponent(KVRComponentFamily::QDM, kQDMGeneralServices, "KVRTPSServicesImpl",
                         kIQDMServices);
  DefineLibraryComponent(KVRComponentFamily::TPS, kTPSGeneralServices, "KVRTPSServicesImpl",
                         kITPSServices);
  DefineLibraryComponent(KVRComponentFamily::QDM, kQDMGeneralServicesK1Delegate,
                         "KVRTPSServicesK1Delegate", kIQDMServices);
  DefineLibraryComponent(KVRComponentFamily::QDM, kQDMGeneralServicesK2Delegate,
                         "KVRTPSServicesK2Delegate", kIQDMServices);
  // Number 23 is used in both families without a clash, since the family is part of the key. Each
  // request makes a new manager object.
  DefineHostComponent(KVRComponentFamily::QDM, kQDMAnnotationModelManager,
                      MakeFactory<AnnotationModelManager, KVRIQDMServicesContainers>());
  DefineHostComponent(KVRComponentFamily::TPS, kTPSAnnotationModelManager,
                      MakeFactory<AnnotationModelManager, KVRIQDMServicesContainers>());
  DefineHostComponent(KVRComponentFamily::TPS, kTPSTolerancingUIServices,
                      MakeFactory<TolerancingUIServices, KVRITPSUIServices>());
  DefineHostComponent(KVRComponentFamily::TPS, kTPSRelationAnalyser,
                      MakeFactory<RelationAnalyser, KVRITPSRelationAnalyser>());
  DefineLibraryComponent(KVRComponentFamily::QDM, kQDMDimServices, "KVRTPSDimServices",
                         kIQDMDimServices);
  DefineHostComponent(KVRComponentFamily::TPS, kTPSDeletionService,
                      MakeFactory<DeletionService, KVRITPSDeletionService>());
  // Components registered by name from here on are not in the numbered tables, so
  // OverrideComponent and RemoveComponent do not affect them.
  kvrom::RegisterNamedComponent(
      "KVRTPSEditorUIQDMInfraSettingCtrl",
      MakeFactory<InfraSettingController, KVRITPSEditorUIQDMInfraSettingAtt>());
  kvrom::RegisterNamedComponent("KVRTPSEditorUIQDMSettingCtrl",
                                MakeFactory<EditorSettingController, KVRITPSEditorUIQDMSettingAtt>());
  kvrom::RegisterNamedComponent(
      "KVRTPSBrowserUIVXNTolSettingCtrl",
      MakeFactory<BrowserToleranceSettingController, KVRITPSBrowserUIVXNTolSettingAtt>());
  kvrom::RegisterNamedComponent("KVREPrtThreadAnalysisServices",
                                MakeFactory<ThreadAnalysis, KVRIPrtThreadAnalysisServices>());
}

} // namespace kvrhost
