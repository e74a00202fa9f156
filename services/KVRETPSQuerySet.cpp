/*
 * Collects the members of up to two lists of an annotation set and can then drop some by the
 * interfaces they answer. QuerySetContent picks the lists by the bits of kindMask, AppendMembers
 * gathers their members into one result, and AnswersOf and Stays decide which of them are kept.
 * The caller gets a list only when at least one member is left: an empty outcome is S_FALSE and,
 * like a failure, leaves *oList unwritten.
 */
#include "services/KVRETPSQuerySet.h"

#include "om/KVRRegistration.h"
#include "system/KVRTPSPurify.h"
#include "tolerancing/KVRITPSSet.h"

namespace {

// The kinds are bits and can be combined: a kindMask of 34 (2 + 32) asks for both lists,
// annotations first. Other bits are ignored.
constexpr unsigned int kAnnotationsKind = 2;
constexpr unsigned int kSecondMembersKind = 32;
constexpr unsigned int kLastFilterMode = 4;

// Appends every non-null member of iMembers to ioResult, made on the first need.
HRESULT AppendMembers(KVRITPSList* iMembers, KVRIUnknownList_var& ioResult) {
  int count = 0;
  if (!iMembers || FAILED(iMembers->Count(&count)))
    return E_FAIL;
  for (int i = 0; i < count; ++i) {
    KVRBaseUnknown_var member;
    // A member that cannot be read is skipped and does not fail the query.
    if (FAILED(iMembers->Item(i, member.OutTyped())) || !member)
      continue;
    if (!ioResult) {
      if (FAILED(KVRCreateKVRIUnknownList(ioResult.OutTyped())) || !ioResult)
        return E_OUTOFMEMORY;
    }
    const HRESULT added = ioResult->Add(ioResult->Size(), member.get());
    if (FAILED(added))
      return added;
  }
  return S_OK;
}

// How many of the listed interfaces the member answers, and how many were listed.
struct Answers {
  int listed = 0;
  int answered = 0;
};

Answers AnswersOf(IUnknown* iMember, const KVRRawCollPV& iInterfaces) {
  Answers answers;
  // This collection counts from 1, unlike the member lists, which count from 0.
  for (int i = 1; i <= iInterfaces.Size(); ++i) {
    const IID* iid = static_cast<const IID*>(iInterfaces[i]);
    if (!iid)
      continue;
    // Null entries are left out of the count, so they cannot make a member miss the "all answered"
    // test of mode 4.
    ++answers.listed;
    void* found = nullptr;
    if (SUCCEEDED(iMember->QueryInterface(*iid, &found)) && found) {
      // The pointer is of the asked interface: its reference goes back through the member,
      // which shares its count.
      iMember->Release();
      ++answers.answered;
    }
  }
  return answers;
}

// Modes 1 and 3 are opposites (none, at least one), and so are 2 and 4 (not all, all). A member
// answering 2 of 3 listed interfaces stays in modes 2 and 3 and goes in 1 and 4. With nothing
// listed, 1 and 4 keep every member, 2 and 3 none.
bool Stays(unsigned int iMode, const Answers& iAnswers) {
  switch (iMode) {
  case 1:
    return iAnswers.answered == 0;
  case 2:
    return iAnswers.listed != 0 && iAnswers.answered < iAnswers.listed;
  case 3:
    return iAnswers.answered > 0;
  case 4:
    return iAnswers.answered == iAnswers.listed;
  default:
    return true;
  }
}

} // namespace

KVRETPSQuerySet::KVRETPSQuerySet() {
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPush(this, "KVRETPSQuerySet");
}

KVRETPSQuerySet::~KVRETPSQuerySet() {
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPop(this);
}

HRESULT KVRETPSQuerySet::QuerySetContent(const KVRTPSQuerySetRecord* iQuery,
                                         KVRIUnknownList** oList) {
  if (!iQuery || !oList || iQuery->filterMode > kLastFilterMode)
    return E_INVALIDARG;
  KVRITPSSet_var set = GetImpl();
  if (!set)
    return E_FAIL;
  KVRIUnknownList_var result;
  if (iQuery->kindMask & kAnnotationsKind) {
    KVRITPSList_var annotations;
    if (FAILED(set->GetAnnotations(annotations.OutTyped())) || !annotations)
      return E_FAIL;
    const HRESULT hr = AppendMembers(annotations, result);
    if (FAILED(hr))
      return hr;
  }
  if (iQuery->kindMask & kSecondMembersKind) {
    KVRITPSList_var members;
    if (FAILED(set->GetConstructedGeometries(members.OutTyped())) || !members)
      return E_FAIL;
    const HRESULT hr = AppendMembers(members, result);
    if (FAILED(hr))
      return hr;
  }
  if (!result)
    return S_FALSE;
  if (iQuery->filterMode != 0) {
    // From the last member to the first, so that a removal keeps the positions still to test.
    for (int i = result->Size() - 1; i >= 0; --i) {
      IUnknown_var member;
      const bool read = SUCCEEDED(result->Item(i, member.OutTyped())) && member;
      // A member that cannot be read back is removed whatever the mode.
      if (read && Stays(iQuery->filterMode, AnswersOf(member.get(), iQuery->interfaces)))
        continue;
      const HRESULT removed = result->Remove(i);
      if (FAILED(removed))
        return removed;
    }
  }
  if (result->Size() == 0)
    return S_FALSE;
  *oList = result.get();
  (*oList)->AddRef();
  return S_OK;
}

KVR_IMPLEMENT_CLASS(KVRETPSQuerySet, DataExtension, "KVRTPSSet")
KVR_EXTENSION_OF(KVRETPSQuerySet, "KVR_*TOLERANC_TOLP")
KVR_EXTENSION_OF(KVRETPSQuerySet, "KVR_*TOLERANC_TOLA")
KVR_EXTENSION_OF(KVRETPSQuerySet, "KVRTPSLightSet")
KVR_EXTENSION_OF(KVRETPSQuerySet, "KVRTPSResultSet")
KVR_TIE_ENTRY(KVRITPSQuerySet, KVRETPSQuerySet)
