// The forwarders that the TTRS services component and its K2 delegate share: every method of
// KVRITPSTTRSServices and KVRIQDMTTRSServices that is a method of the base class goes to the
// implementation's virtual method, so that the class's own overrides answer. The methods that
// the component adds to the base are written by each class's final forwarder.
#pragma once

#include "om/KVRICreateInstance.h"
#include "om/KVRRegistration.h"
#include "services/KVRIQDMTTRSServices.h"
#include "services/KVRITPSTTRSServices.h"

template <class I, class C> class KVRTTRSServicesTie : public KVRTie<I, C> {
public:
  using KVRTie<I, C>::KVRTie;
  HRESULT GetComponentsList(KVRITTRS* a, KVRTPSScanComponentsMode b, KVRIUnknownList** c,
                            KVRIUnknownList** d) override {
    // Impl() needs the this-> prefix because the base class depends on the template parameters,
    // and an unqualified name would not be looked up there.
    return this->Impl()->GetComponentsList(a, b, c, d);
  }
  HRESULT RetrieveParentTTRS(KVRITTRS* a, KVRITTRSList** b, unsigned char c) override {
    return this->Impl()->RetrieveParentTTRS(a, b, c);
  }
  HRESULT GetTPSLinkedToTTRS(KVRITTRS* a, KVRITPSList** b) override {
    return this->Impl()->GetTPSLinkedToTTRS(a, b);
  }
  HRESULT GetPointingTTRS(KVRIRGE* a, KVRITTRSList** b) override {
    return this->Impl()->GetPointingTTRS(a, b);
  }
  HRESULT GetTTRSComposedOfTTRS(KVRITTRS* a, KVRITTRSList** b) override {
    return this->Impl()->GetTTRSComposedOfTTRS(a, b);
  }
  HRESULT RemoveTTRSIfPossible(KVRITTRS* a) override {
    return this->Impl()->RemoveTTRSIfPossible(a);
  }
  HRESULT GetRepresentingTTRS(KVRITTRS* a, int b, KVRITTRSList** c, unsigned char d) override {
    return this->Impl()->GetRepresentingTTRS(a, b, c, d);
  }
  HRESULT ChangeTTRSProperties(KVRITTRS* a, KVRTTRSCanonicityRespecType b, KVRMmrTTRSClass c,
                               unsigned char d) override {
    return this->Impl()->ChangeTTRSProperties(a, b, c, d);
  }
  HRESULT ChangeTTRSBlocMath(KVRITTRS* a, KVRMathPoint b, KVRMathDirection c, double d) override {
    return this->Impl()->ChangeTTRSBlocMath(a, b, c, d);
  }
  HRESULT CreateCurve(KVRITTRS* a, const char* b, int* c, KVRMathPoint** d, KVRMathVector** e,
                      KVRMathVector** f, int** g, double* h, unsigned char* i,
                      unsigned char j) override {
    return this->Impl()->CreateCurve(a, b, c, d, e, f, g, h, i, j);
  }
  HRESULT GetConstructedGeomFromTTRS(KVRITTRS* a, KVRISpecObject** b) override {
    return this->Impl()->GetConstructedGeomFromTTRS(a, b);
  }
  HRESULT GetRefProduct(KVRITTRS* a, KVRIProduct** b) override {
    return this->Impl()->GetRefProduct(a, b);
  }
  HRESULT GetZKBIdPath(KVRIRGE* a, KVRPathElement* b, KVRRawCollPV* c) override {
    return this->Impl()->GetZKBIdPath(a, b, c);
  }
};

// Fixes the interface and leaves only the implementation class open. C must provide both
// GetZKBIdPath overloads, one from the shared template and one from here.
template <class C> class KVRQDMTTRSServicesTie : public KVRTTRSServicesTie<KVRIQDMTTRSServices, C> {
public:
  using KVRTTRSServicesTie<KVRIQDMTTRSServices, C>::KVRTTRSServicesTie;
  using KVRTTRSServicesTie<KVRIQDMTTRSServices, C>::GetZKBIdPath;
  // Declaring this two-argument overload would hide the inherited three-argument one from name
  // lookup; the using-declaration above keeps both callable on this class.
  HRESULT GetZKBIdPath(KVRPathElement* a, KVRRawCollint& b) override {
    return this->Impl()->GetZKBIdPath(a, b);
  }
  HRESULT AdaptFeaturizeMode(KVRPathElement* a, unsigned int& b) override {
    return this->Impl()->AdaptFeaturizeMode(a, b);
  }
  // The result is the path pointer itself, so no HRESULT tells a failure apart; the product
  // pointer goes by reference and the implementation can replace the caller's.
  KVRPathElement* FeaturizeSelectionInProductWithAConnector(KVRPathElement* a,
                                                            KVRIProduct*& b) override {
    return this->Impl()->FeaturizeSelectionInProductWithAConnector(a, b);
  }
  HRESULT GetAllTPSLinkedToRGE(KVRIRGE* a, KVRITPSList** b) override {
    return this->Impl()->GetAllTPSLinkedToRGE(a, b);
  }
  HRESULT GetAllTPSViewLinkedToRGE(KVRIRGE* a, KVRListValKVRBaseUnknown_var& b) override {
    return this->Impl()->GetAllTPSViewLinkedToRGE(a, b);
  }
  HRESULT ManagePrdQDMSetFilter(KVRIQDMSet*& a) override {
    return this->Impl()->ManagePrdQDMSetFilter(a);
  }
  HRESULT ManageRGEBrokenStatus(KVRBaseUnknown* a, unsigned char& b) override {
    return this->Impl()->ManageRGEBrokenStatus(a, b);
  }
  HRESULT GetTPSGeomLinkedToTTRS(KVRITTRS* a, KVRITPSList** b) override {
    return this->Impl()->GetTPSGeomLinkedToTTRS(a, b);
  }
};

// The class factory of both classes: a new object made by its default constructor.
template <class C> class KVRTTRSServicesFactoryTie : public KVRTie<KVRICreateInstance, C> {
public:
  using KVRTie<KVRICreateInstance, C>::KVRTie;
  // The cast to KVRBaseUnknown* comes before the conversion to void*, so a caller must read the
  // pointer back as KVRBaseUnknown*. With several bases another type could sit at a different
  // address.
  HRESULT CreateInstance(void** oPPV) override {
    if (!oPPV)
      return E_INVALIDARG;
    *oPPV = static_cast<KVRBaseUnknown*>(new C);
    return S_OK;
  }
};
