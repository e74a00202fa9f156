/*
 * Tells whether two elements are related by looking them up in a process-wide table of declared
 * pairs. Both elements must be set before Compute, and the code is read after it. The code is -1
 * until a first Compute succeeds, and setting other elements does not reset it.
 */
#include "tolerancing/RelationAnalyser.h"

#include "om/KVRRegistration.h"

#include <utility>
#include <vector>

namespace kvrhost {

namespace {

std::vector<std::pair<KVRBaseUnknown_WR, KVRBaseUnknown_WR>>& Related() {
  static std::vector<std::pair<KVRBaseUnknown_WR, KVRBaseUnknown_WR>> related;
  return related;
}

// Pairs are stored and compared by implementation object, so that it does not matter through which
// interface an element is passed.
KVRBaseUnknown* ObjectOf(KVRBaseUnknown* iElement) {
  return iElement ? iElement->GetImpl() : nullptr;
}

} // namespace

void RelationAnalyser::DeclareRelated(KVRBaseUnknown* iFirst, KVRBaseUnknown* iSecond) {
  Related().emplace_back(ObjectOf(iFirst), ObjectOf(iSecond));
}

void RelationAnalyser::ClearRelated() { Related().clear(); }

HRESULT RelationAnalyser::SetFirstElement(KVRBaseUnknown* iElement) {
  _first = iElement;
  return S_OK;
}

HRESULT RelationAnalyser::SetSecondElement(KVRBaseUnknown* iElement) {
  _second = iElement;
  return S_OK;
}

HRESULT RelationAnalyser::Compute() {
  // A missing element fails before the code is touched, so the result of an earlier Compute stays
  // readable.
  if (!_first || !_second)
    return E_FAIL;
  KVRBaseUnknown* a = _first->GetImpl();
  KVRBaseUnknown* b = _second->GetImpl();
  _code = 0;
  for (auto& [first, second] : Related())
    if ((first.Get() == a && second.Get() == b) || (first.Get() == b && second.Get() == a))
      _code = 2;
  return S_OK;
}

HRESULT RelationAnalyser::GetRelationCode(int* oCode) {
  if (!oCode)
    return E_INVALIDARG;
  *oCode = _code;
  return S_OK;
}

} // namespace kvrhost

using kvrhost::RelationAnalyser;
KVR_IMPLEMENT_CLASS(RelationAnalyser, Implementation, "KVRTPSRelationAnalyser")
