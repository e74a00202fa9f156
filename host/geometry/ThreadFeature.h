// A thread feature of a part: a child of the part feature lying on the lateral face of a
// threadable feature (a hole's wall) from a limit face (the hole's entry face), with its origin
// on the limit face, its direction, the vector that orients it, its diameter, depth and pitch,
// and the standard it is made to. It holds the thread's technological result (a threaded
// result on the lateral face, whose face paths pass through the threadable).
#pragma once

#include "geometry/KVRIPrtThread.h"
#include "geometry/KVRIPrtThreadAnalysisServices.h"
#include "geometry/KVRIPrtThreadStandard.h"
#include "geometry/KVRIThread.h"
#include "geometry/TechResult.h"
#include "math/KVRMathTransformation.h"

#include <string>

namespace kvrhost {

struct ThreadData {
  KVRMathPoint origin;
  KVRMathVector direction;
  // Zero: the direction is taken as it stands.
  KVRMathVector reference;
  double diameter = 0.0;
  double depth = 0.0;
  double pitch = 0.0;
  // 0 tapped in a hole, 1 on a shaft.
  unsigned int kind = 0;
  // Empty for a thread made to no standard: it then answers no thread standard.
  std::string standard = "ISO";
  std::string designation;
  double minorDiameter = 0.0;
  // The placement of the thread's sketch in the part.
  KVRMathTransformation positioning;
};

class KVR_EXPORT ThreadFeature : public TechFeature,
                                 public KVRIThread,
                                 public KVRIPrtThread,
                                 public KVRIPrtThreadStandard {
  KVR_DECLARE_CLASS(ThreadFeature, TechFeature, KVRIThread, KVRIPrtThread, KVRIPrtThreadStandard)
public:
  // iThreadable is the feature the thread lies on (may be null), iLateral its face, iLimit the
  // face the thread starts from (may be null).
  ThreadFeature(const std::string& iName, KVRBaseUnknown* iThreadable, Face* iLateral,
                Face* iLimit, const ThreadData& iData);

  const ThreadData& Data() const { return _data; }
  void SetData(const ThreadData& iData) { _data = iData; }
  KVRBaseUnknown* Threadable() const { return _threadable.get(); }

  // TechFeature: the result is threaded; its paths pass through the threadable.
  bool Thread(ThreadValues& oValues) const override;
  bool Axis(KVRMathAxis& oAxis) const override;
  KVRBaseUnknown* PathFeature() override { return _threadable.get(); }

  // KVRIThread
  HRESULT GetLateralSupport(KVRBaseUnknown** oFace) override;
  HRESULT GetLimitSupport(KVRBaseUnknown** oFace) override;
  HRESULT GetThreadDepth(double* oDepth) override;
  HRESULT GetSecondSizeValue(double* oValue) override;
  HRESULT GetThreadKind(unsigned int* oKind) override;
  // KVRIPrtThread
  HRESULT GetReferenceVector(KVRMathVector& oVector) override;
  HRESULT GetThreadDirection(KVRMathVector& oDirection) override;
  HRESULT GetThreadOrigin(KVRMathPoint& oOrigin) override;
  HRESULT GetStandardName(KVRUnicodeString& oName) override;
  // KVRIPrtThreadStandard, answered by a thread made to a standard only.
  HRESULT GetPositioning(KVRMathTransformation& oPositioning) override;
  HRESULT GetStandardSizeValue(double* oValue) override;
  HRESULT GetStandardText(KVRUnicodeString& oText) override;
  HRESULT GetStandardValueA(double* oValue) override;
  HRESULT GetStandardValueB(double* oValue) override;

  void* ResolveInterface(const IID& iIID) override;

private:
  KVRBaseUnknown_var _threadable;
  KVRBaseUnknown_var _lateral;
  KVRBaseUnknown_var _limit;
  ThreadData _data;
};

// The thread analysis of part design ("KVREPrtThreadAnalysisServices"): the threadable features
// whose faces a user feature's result holds, in creation order.
class KVR_EXPORT ThreadAnalysis : public KVRIPrtThreadAnalysisServices {
  KVR_DECLARE_CLASS(ThreadAnalysis, KVRBaseUnknown, KVRIPrtThreadAnalysisServices)
public:
  HRESULT AnalyseThreads(KVRBaseUnknown* iFeature, KVRBaseUnknown* iScope,
                         KVRListValKVRISpecObject_var& ioFeatures) override;
};

} // namespace kvrhost
