/*
 * Answers version questions from the four-number record of a TTRS set, and from two attributes in
 * the case of a view. GetVersion finds the record behind a TTRS set, an annotation set or an
 * annotation, and IsAtModelLevel builds on it. IsOlderThanModelLevel goes from an annotation set
 * straight to its TTRS set. Outputs are written only once the answer is known, so a failed call
 * leaves the caller's values as they were.
 */
#include "ttrs/TTRSVersionningServices.h"

#include "fixture/FaultPlan.h"
#include "tolerancing/Annotation.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/View.h"
#include "ttrs/TTRSSet.h"

#include <tuple>

namespace kvrhost {

HRESULT TTRSVersionningServices::GetVersion(IUnknown* iTTRSSet, int* oMajor, int* oMinor,
                                            int* oService, int* oGeneration) {
  if (!oMajor || !oMinor || !oService || !oGeneration)
    return E_INVALIDARG;
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iTTRSSet);
  KVRBaseUnknown* impl = object ? object->GetImpl() : nullptr;
  auto* set = dynamic_cast<TTRSSet*>(impl);
  // An annotation set, or an annotation, gives the record of its TTRS set.
  auto* annotationSet = dynamic_cast<AnnotationSet*>(impl);
  if (auto* annotation = dynamic_cast<Annotation*>(impl))
    annotationSet = annotation->Set();
  // A TTRS set passed in directly is used as it is. An annotation without a set leaves both
  // pointers null and fails below.
  if (!set && annotationSet)
    set = annotationSet->GetTTRSSet();
  if (!set || set->IsNull())
    return E_FAIL;
  const std::array<int, 4>& version = set->VersionRecord();
  *oMajor = version[0];
  *oMinor = version[1];
  *oService = version[2];
  *oGeneration = version[3];
  return S_OK;
}

HRESULT TTRSVersionningServices::IsAtModelLevel(IUnknown* iObject, int iMajor, int iMinor,
                                                KVRBoolean* oAnswer) {
  if (!oAnswer)
    return E_INVALIDARG;
  int major = 0, minor = 0, service = 0, generation = 0;
  // Only major and minor are compared, major first; the service level is ignored. A record
  // starting 6, 210 is at level 6, 209 and at 6, 210, but not at 7, 0.
  if (FAILED(GetVersion(iObject, &major, &minor, &service, &generation)))
    return E_FAIL;
  *oAnswer = std::tie(major, minor) >= std::tie(iMajor, iMinor) ? 1 : 0;
  return S_OK;
}

HRESULT TTRSVersionningServices::GetViewVersion(IUnknown* iView, int* oRelease, int* oLevel) {
  if (!oRelease || !oLevel)
    return E_INVALIDARG;
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iView);
  auto* view = dynamic_cast<View*>(object ? object->GetImpl() : nullptr);
  if (!view || view->IsNull())
    return E_FAIL;
  const Attribute* release = view->Attributes().Find(View::kReleaseAttribute);
  const Attribute* level = view->Attributes().Find(View::kLevelAttribute);
  // An attribute that holds another type than int gives null, the same as a missing one. Both
  // values must be there before either output is written.
  const int* releaseValue = release ? std::get_if<int>(&release->value) : nullptr;
  const int* levelValue = level ? std::get_if<int>(&level->value) : nullptr;
  if (!releaseValue || !levelValue)
    return E_FAIL;
  *oRelease = *releaseValue;
  *oLevel = *levelValue;
  return S_OK;
}

HRESULT TTRSVersionningServices::IsOlderThanModelLevel(IUnknown* iSet, int iMajor, int iMinor,
                                                       int iService, KVRBoolean* oOlder) {
  if (!oOlder)
    return E_INVALIDARG;
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iSet);
  // Unlike GetVersion, this takes neither an annotation nor a TTRS set.
  auto* set = dynamic_cast<AnnotationSet*>(object ? object->GetImpl() : nullptr);
  TTRSSet* ttrsSet = set ? set->GetTTRSSet() : nullptr;
  // The comparison that follows includes the service level, and an equal version is not older: 6,
  // 210, 0 is older than 6, 210, 1 but not than 6, 210, 0.
  if (!ttrsSet)
    return E_FAIL;
  *oOlder = ttrsSet->IsOlderThan(iMajor, iMinor, iService) ? 1 : 0;
  return S_OK;
}

} // namespace kvrhost

using kvrhost::TTRSVersionningServices;
KVR_IMPLEMENT_CLASS(TTRSVersionningServices, Implementation, "KVRTTRSVersionningServices")

HRESULT CreateKVRITTRSVersionningServices(KVRITTRSVersionningServices** oServices) {
  if (!oServices)
    return E_INVALIDARG;
  *oServices = nullptr;
  // The same fault point also makes the creation of the set-management services fail.
  if (kvrhost::FaultPlan::IsFailing(kvrhost::FaultPoint::TTRSServices))
    return E_FAIL;
  *oServices = new TTRSVersionningServices;
  return S_OK;
}
