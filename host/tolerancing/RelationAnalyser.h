// TPS 37: elements are related (code 2) when a test declared the pair related, in either
// order; other pairs get code 0. The declarations hold weakly and end with the session.
#pragma once

#include "om/KVRBaseUnknown_WR.h"
#include "tolerancing/KVRITPSRelationAnalyser.h"

namespace kvrhost {

class KVR_EXPORT RelationAnalyser : public KVRITPSRelationAnalyser {
  KVR_DECLARE_CLASS(RelationAnalyser, KVRBaseUnknown, KVRITPSRelationAnalyser)
public:
  static void DeclareRelated(KVRBaseUnknown* iFirst, KVRBaseUnknown* iSecond);
  static void ClearRelated();

  HRESULT SetFirstElement(KVRBaseUnknown* iElement) override;
  HRESULT SetSecondElement(KVRBaseUnknown* iElement) override;
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Compute() override;
  HRESULT GetRelationCode(int* oCode) override;

private:
  KVRBaseUnknown_var _first;
  KVRBaseUnknown_var _second;
  int _code = -1;
};

} // namespace kvrhost
