// Whether a datum may carry a material condition: its datum feature must be a feature of size
// that a size dimension tolerances. Other libraries derive from this adapter and register
// their own extensions; nothing in this library makes one.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"
#include "services/KVRITPSTTRSServices.h"
#include "tolerancing/KVRITPSDatumSimple.h"
#include "tolerancing/KVRITPSList.h"
#include "ttrs/KVRITTRS.h"

class KVR_EXPORT KVRTPSExpertDRFAdapter : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRTPSExpertDRFAdapter, KVRBaseUnknown)
public:
  KVRTPSExpertDRFAdapter();
  ~KVRTPSExpertDRFAdapter() override;

  // Finds in iAnnotations the simple datum of the same label as iDatum and sets *oAnswer to 1
  // when its TTRS is covered by size dimensions (0 otherwise). S_OK once the label was read.
  virtual HRESULT GetMatCondDatum(IUnknown* iDatum, KVRITPSList* iAnnotations,
                                  KVRBoolean* oAnswer);

protected:
  HRESULT SearchDatumSimpleTTRS(const KVRUnicodeString& iLabel, KVRITPSList* iAnnotations,
                                KVRBoolean* oAnswer);
  // 1 when the components of the TTRS are all TTRS of size dimensions of the datum's set, or
  // components of them.
  KVRBoolean RunFurtherSizeAnalysisInYBNContext(KVRITPSDatumSimple* iDatum, KVRITTRS* iTTRS);
  // 1 when one of the objects is a size dimension (form 0: not a basic dimension; form 1: a
  // dimension of the first form).
  KVRBoolean AnalyseListOfDimension(KVRListValKVRBaseUnknown_var* iObjects, KVRBoolean iForm);

  // Component 1, made on the first need.
  KVRITPSTTRSServices_var _TTRSServices;
  // 0 at creation; 1 after a datum of the searched label was analysed without a size
  // dimension, 2 after one was found. Kept across calls.
  int _AnalysisOutcome = 0;

private:
  KVRBoolean AnalyseListOfDimension(const KVRBaseUnknown_var& iObject, KVRBoolean iForm);
};
