// The general services as the tolerancing interface library reaches them (component 0 of
// KVRTPSInstantiateComponent): type names, icons, graphic update and display context.
#pragma once

#include "services/KVRIQDMServices.h"

// Built on IUnknown, with all methods pure virtual. Callers reach a method by its position, so the
// declaration order must stay as it is.
class KVR_EXPORT KVRITPSServices : public virtual IUnknown {
  KVR_DECLARE_INTERFACE(KVRITPSServices, "{8ABD7966-6B76-11D3-A936-006094B99C4B}")
public:
  // The type name comes back in the caller's string; the HRESULT tells only whether the call
  // worked.
  virtual HRESULT GetNLSType(const KVRITPS* iTPS, KVRUnicodeString& oType) = 0;
  virtual HRESULT GetNLSSuperType(const KVRITPS* iTPS, KVRUnicodeString& oSuperType) = 0;
  virtual HRESULT GetNLSIcon(const IUnknown* iObject, KVRUnicodeString& oIcon) = 0;
  // iArgument carries no type, so the compiler cannot check that caller and implementation agree
  // on it.
  virtual HRESULT DispatchToGenerationDelegate(IUnknown* iObject, void* iArgument) = 0;
  // The sets of the current document.
  virtual HRESULT UpdateTolerancingSets(KVRTPSGraphicUpdateMode iMode, int iFlag) = 0;
  // Here iMode is a KVRBoolean, not the KVRTPSGraphicUpdateMode that the method above takes under
  // the same name.
  virtual HRESULT SetVisu3dModeForAllTPSSets(KVRBoolean iMode, int iFlag) = 0;
  virtual HRESULT SetWorkbenchContextForAllTPSSets(int iContext) = 0;
  virtual HRESULT EvaluateWorkbenchContext(const KVRUnicodeString& iWorkbench,
                                           KVRBoolean& oContext) = 0;
  virtual HRESULT GetContextPath(KVRITPSSet* iSet, KVRPathElement** oPath) = 0;
  virtual HRESULT ConvertToParallelOnScreen(KVRITPSSet* iSet, KVRBoolean iFirst,
                                            KVRBoolean iSecond) = 0;
  // One value goes in and two come out, through separate pointers.
  virtual HRESULT ConvertTolerance(double iValue, const char16_t* iFirst, const char16_t* iSecond,
                                   double* oFirst, double* oSecond) = 0;
  virtual HRESULT DispatchToK2Delegate(void* iFirst, void* iSecond) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSServices);
