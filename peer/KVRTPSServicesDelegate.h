// The K1 and K2 delegates of the general services (components 57 and 58), as the host's
// other libraries give them. Their inner working lies outside the library: they record what
// they are asked in the session's call log and answer what the test scripted ("QDM57.m4",
// "QDM58.m13", ...; success by default).
#pragma once

#include "om/KVRICreateInstance.h"
#include "services/KVRIQDMServices.h"

#include <string>

namespace kvrpeer {

// Shared body of both delegates: two methods log and answer, and the rest are fixed refusals that
// leave no trace in the log. CreateInstance is left to the derived classes, since each must create
// its own type.
class KVR_EXPORT KVRTPSServicesDelegate : public KVRIQDMServices, public KVRICreateInstance {
public:
  // iComponent is "QDM57" or "QDM58".
  explicit KVRTPSServicesDelegate(std::string iComponent) : _component(std::move(iComponent)) {}

  // Logged as "m4". iObject appears in the log by its type and iArgument by its address only, so
  // iArgument is not dereferenced.
  HRESULT DispatchToGenerationDelegate(IUnknown* iObject, void* iArgument) override;
  // Logged as "m13", with both arguments as addresses. Both delegates inherit both dispatch
  // methods, so "QDM57.m13" and "QDM58.m4" work as script keys too.
  HRESULT DispatchToK2Delegate(void* iFirst, void* iSecond) override;

  // The other methods belong to the delegates' own libraries and are not asked of them here.
  HRESULT GetNLSType(const KVRITPS*, KVRUnicodeString&) override { return E_NOTIMPL; }
  // The string stays as the caller passed it, so its text must not be read as an answer once
  // E_NOTIMPL comes back.
  HRESULT GetNLSSuperType(const KVRITPS*, KVRUnicodeString&) override { return E_NOTIMPL; }
  HRESULT GetNLSIcon(const IUnknown*, KVRUnicodeString&) override { return E_NOTIMPL; }
  HRESULT UpdateTolerancingSets(KVRTPSGraphicUpdateMode, KVRITPSList*, int) override {
    return E_NOTIMPL;
  }
  // The list pointer is not set to null; a caller that tests the pointer as well as the result
  // must initialise it first.
  HRESULT GetTPSSetsOfCurrentDocument(KVRITPSList**) override { return E_NOTIMPL; }
  HRESULT SetVisu3dModeForAllTPSSets(KVRBoolean, int) override { return E_NOTIMPL; }
  HRESULT SetWorkbenchContextForAllTPSSets(int) override { return E_NOTIMPL; }
  HRESULT EvaluateWorkbenchContext(const KVRUnicodeString&, KVRBoolean&) override {
    return E_NOTIMPL;
  }
  HRESULT GetContextPath(KVRITPSSet*, KVRPathElement**) override { return E_NOTIMPL; }
  HRESULT ConvertToParallelOnScreen(KVRITPSSet*, KVRBoolean, KVRBoolean) override {
    return E_NOTIMPL;
  }
  HRESULT ConvertTolerance(double, const char16_t*, const char16_t*, double*, double*) override {
    return E_NOTIMPL;
  }
  // Both arguments are references that could be converted in place; they stay as they were, so the
  // values are still in the caller's unit.
  HRESULT ConvertParamUnitToMKS(double&, double&) override { return E_NOTIMPL; }
  // This feature test and the three after it leave the flag unwritten: the failure code means "not
  // answered", which is different from a false answer.
  HRESULT IsHighLevelFeature(KVRBaseUnknown*, KVRBoolean&) override { return E_NOTIMPL; }
  HRESULT IsHighLevelPartFeature(KVRBaseUnknown*, KVRBoolean&) override { return E_NOTIMPL; }
  HRESULT IsHighLevelUDFFeature(KVRBaseUnknown*, KVRBoolean&) override { return E_NOTIMPL; }
  HRESULT IsHighLevelBodyFeature(KVRBaseUnknown*, KVRBoolean&) override { return E_NOTIMPL; }
  HRESULT ExtractTRPathElement(KVRITerTechRes*, KVRPathElement**) override { return E_NOTIMPL; }
  HRESULT RetrieveFacesfromTR(const KVRBaseUnknown_var&, KVRSO**) override { return E_NOTIMPL; }
  HRESULT GetReferenceGeomFromConnector(KVRBaseUnknown_var&) override { return E_NOTIMPL; }
  HRESULT AddTRGeometryToHSO(KVRBaseUnknown*, KVRHSO*, KVRBoolean, KVRBoolean) override {
    return E_NOTIMPL;
  }
  HRESULT GetTRGeomFromFace(KVRPathElement*, KVRBaseUnknown**) override { return E_NOTIMPL; }
  HRESULT IsHighLevelTTRS(KVRITTRS*, KVRBoolean&) override { return E_NOTIMPL; }
  HRESULT CheckViewOrCapture(IUnknown*) override { return E_NOTIMPL; }
  HRESULT GetTPSLinkedToHighLevelGeom(KVRITPSTTRSServices*, KVRPathElement*,
                                      KVRITPSList**) override {
    return E_NOTIMPL;
  }
  HRESULT CreateDrwConnectorOnTR(KVRPathElement*&) override { return E_NOTIMPL; }
  // The return type has no room for E_NOTIMPL, so the refusal is 0. A caller cannot tell it from a
  // real "not valid".
  KVRBoolean CheckValidTTRS(KVRITPS*, KVRITTRS*) override { return 0; }
  HRESULT IsTTRSGeometryValidForAllTPS(IUnknown*, KVRBoolean&) override { return E_NOTIMPL; }
  HRESULT GetImpactingFeatureList(IUnknown*, KVRListValKVRBaseUnknown_var&) override {
    return E_NOTIMPL;
  }
  HRESULT GetStandardandSetInfo(IUnknown*, KVRBoolean&, KVRBoolean&, int&) override {
    return E_NOTIMPL;
  }
  HRESULT GetListOfReferencedStandards(KVRIQDMSet*, KVRListValKVRUnicodeString&) override {
    return E_NOTIMPL;
  }
  HRESULT GetListOfEngSymbolsForNotes(KVRIQDMSet*, KVRListValKVRUnicodeString&,
                                      KVRListValKVRUnicodeString&) override {
    return E_NOTIMPL;
  }
  // No image buffer is allocated, and the pointer and length stay as passed, so the caller has
  // nothing to free.
  HRESULT GetEngSymbolImage(KVRIQDMSet*, KVRUnicodeString&, unsigned char*&, unsigned int&,
                            KVRBoolean&) override {
    return E_NOTIMPL;
  }
  // The three standard tests answer 0 for any object, null included, so callers take the branch
  // for an unsupported standard.
  KVRBoolean Is_ISO_14405_2016_Supported(KVRBaseUnknown*) override { return 0; }
  KVRBoolean IsAsmeOrAnsiStandard(KVRBaseUnknown*) override { return 0; }
  KVRBoolean Is_ASME_145_2018_Supported(IUnknown*, KVRBoolean) override { return 0; }

protected:
  const std::string& Component() const { return _component; }

private:
  // Set by the constructor and not changed afterwards. It must equal the name that the derived
  // CreateInstance passes for its "created" line, or one delegate would appear in the log under
  // two names.
  std::string _component;
};

class KVR_EXPORT KVRTPSServicesK1Delegate : public KVRTPSServicesDelegate {
  // The parent named here is KVRBaseUnknown, although the C++ base is KVRTPSServicesDelegate: that
  // shared base carries no such declaration itself. The interfaces it implements are therefore
  // listed on each derived class.
  KVR_DECLARE_CLASS(KVRTPSServicesK1Delegate, KVRBaseUnknown, KVRIQDMServices, KVRICreateInstance)
public:
  KVRTPSServicesK1Delegate() : KVRTPSServicesDelegate("QDM57") {}
  HRESULT CreateInstance(void** oPPV) override;
};

class KVR_EXPORT KVRTPSServicesK2Delegate : public KVRTPSServicesDelegate {
  KVR_DECLARE_CLASS(KVRTPSServicesK2Delegate, KVRBaseUnknown, KVRIQDMServices, KVRICreateInstance)
public:
  // This name is what sets K2 apart from K1 in the dispatch methods: the same call is logged as
  // "QDM58.m13" here and as "QDM57.m13" there.
  KVRTPSServicesK2Delegate() : KVRTPSServicesDelegate("QDM58") {}
  HRESULT CreateInstance(void** oPPV) override;
};

} // namespace kvrpeer
