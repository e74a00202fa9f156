// Rows of the component tables for the datum-reference-frame services of the library:
// component 68 makes a new DRF services object; the host's datum-reference analyser (TPS 21)
// and TTRS of a selection (QDM 66) serve its frame computations.
#include "om/IID.h"
#include "tolerancing/DRFHostComponents.h"
#include "tolerancing/KVRComponentTables.h"

namespace {

constexpr int kQDMDRFServices = 68;
constexpr int kTPSDatumReferenceAnalyser = 21;
constexpr int kQDMTTRSFromSelection = 66;
constexpr IID kIQDMDRFServices = KVR_IID("{DDC202AB-832E-478F-A178-AEBB22B0688D}");

template <class C, class I> kvrom::ComponentFactory MakeFactory() {
  return [](const IID& iIID, void** oPPV) -> HRESULT {
    if (!oPPV)
      return E_INVALIDARG;
    *oPPV = nullptr;
    KVRBaseUnknown_var component;
    component.Attach(static_cast<I*>(new C));
    return component->QueryInterface(iIID == IID{} ? I::ClassIID : iIID, oPPV);
  };
}

bool Define() {
  using namespace kvrhost;
  DefineLibraryComponent(KVRComponentFamily::QDM, kQDMDRFServices, "KVRTPSDRFServicesImpl",
                         kIQDMDRFServices);
  DefineHostComponent(KVRComponentFamily::TPS, kTPSDatumReferenceAnalyser,
                      MakeFactory<DatumReferenceAnalyser, KVRITPSDatumReferenceAnalyser>());
  DefineHostComponent(KVRComponentFamily::QDM, kQDMTTRSFromSelection,
                      MakeFactory<TTRSFromSelection, KVRIQDMTTRSFromSelection>());
  return true;
}

const bool kDefined = Define();

} // namespace
