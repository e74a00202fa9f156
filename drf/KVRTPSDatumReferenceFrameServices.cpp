/*
 * Answers which frame an annotation uses, which annotations use a frame, and which TTRS stand
 * behind a frame's datums. Interface handles are assigned from one another throughout, and one
 * left null means that the object does not give that interface. The two retrievals share the
 * helpers below: DatumsOf gives the datums, AddDatumTTRS takes the first TTRS of each, and
 * DropList withdraws the result on failure. RetrieveCharacteristicDatums goes further, combining
 * the RGE of these TTRS one after another until the class of the frame's own TTRS is reached.
 */
#include "drf/KVRTPSDatumReferenceFrameServices.h"

#include "common/KVRAssertionReport.h"
#include "om/KVRRegistration.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPSSet.h"
#include "tolerancing/KVRITPSToleranceWithFrame.h"
#include "ttrs/KVRITTRS.h"
#include "ttrs/KVRMathRGE.h"

#include <memory>

namespace {

// Stands in until a class is known: ClassOf starts from it, and a frame without a TTRS of its own
// has it as target.
constexpr int kNoClass = 6;

// Releases the caller's list (also one the caller gave) and nulls the pointer: a failed
// retrieval gives all or nothing.
void DropList(KVRITTRSList** ioList) {
  if (*ioList)
    (*ioList)->Release();
  *ioList = nullptr;
}

// The datums of a frame annotation; null when it is no frame or gives none.
KVRITPSList_var DatumsOf(KVRITPS* iAnnotation) {
  KVRITPSList_var datums;
  KVRITPSReferenceFrame_var frame = iAnnotation;
  // The handle is nulled after a failed call, so that callers have a single case to test.
  if (frame && FAILED(frame->GetDatums(datums.OutTyped())))
    datums = nullptr;
  return datums;
}

// The first TTRS of an annotation's TTRS list; null when none.
KVRITTRS_var FirstTTRS(const KVRBaseUnknown_var& iAnnotation) {
  KVRITPS_var annotation = iAnnotation;
  KVRITTRSList_var list;
  if (!annotation || FAILED(annotation->GetTTRS(list.OutTyped())) || !list)
    return KVRITTRS_var();
  return list->At(0);
}

// Adds the first TTRS of each datum to ioList from position iFirst; the number added.
int AddDatumTTRS(KVRITPSList* iDatums, KVRITTRSList* ioList) {
  // Each TTRS goes in at the index of its datum, counted from 0. A datum without a TTRS, or a
  // failed Add, is not counted, so callers find a gap by comparing the result with the number of
  // datums: three datums of which one has no TTRS give 2.
  int added = 0;
  const int count = iDatums ? iDatums->Size() : 0;
  for (int i = 0; i < count; ++i) {
    KVRITTRS_var ttrs = FirstTTRS(KVRBaseUnknown_var(iDatums->At(i).get()));
    if (ttrs && SUCCEEDED(ioList->Add(i, ttrs.get())))
      ++added;
  }
  return added;
}

int ClassOf(KVRITTRS* iTTRS) {
  // The status of the call is not looked at: when no class is written, kNoClass stands.
  int cls = kNoClass;
  if (iTTRS)
    iTTRS->GetInvarianceClass(&cls);
  return cls;
}

std::unique_ptr<KVRMathRGE> RGEOf(KVRITTRS* iTTRS) {
  KVRMathRGE* rge = nullptr;
  if (iTTRS && FAILED(iTTRS->GetMathematicalRGE(&rge))) {
    // An RGE handed out along with a failure is freed here; otherwise the returned unique_ptr owns
    // it.
    delete rge;
    rge = nullptr;
  }
  return std::unique_ptr<KVRMathRGE>(rge);
}

} // namespace

const KVRMetaClass* KVRTPSDatumReferenceFrameServices::MetaObject() {
  static KVRMetaClass meta("KVRTPSDatumReferenceFrameServices", KVRMetaClassKind::Implementation,
                           KVRBaseUnknown::MetaObject(), "KVRNull", KVR_FRAMEWORK_NAME,
                           sizeof(KVRTPSDatumReferenceFrameServices), nullptr);
  return &meta;
}

const KVRMetaClass* KVRTPSDatumReferenceFrameServices::GetMetaObject() const {
  return MetaObject();
}

const IID& KVRTPSDatumReferenceFrameServices::ClassId() {
  static constexpr IID id = ::kvrom_detail::IIDFromName("KVRTPSDatumReferenceFrameServices");
  return id;
}

const char* KVRTPSDatumReferenceFrameServices::ClassName() {
  return "KVRTPSDatumReferenceFrameServices";
}

KVRBaseUnknown* KVRTPSDatumReferenceFrameServices::CreateItself() {
  return nullptr;
}

KVRTPSDatumReferenceFrameServices::KVRTPSDatumReferenceFrameServices() = default;
KVRTPSDatumReferenceFrameServices::~KVRTPSDatumReferenceFrameServices() = default;
// The base is default-constructed and the argument is not read, so nothing passes from the source
// to the copy.
KVRTPSDatumReferenceFrameServices::KVRTPSDatumReferenceFrameServices(
    const KVRTPSDatumReferenceFrameServices&)
    : KVRBaseUnknown() {}
KVRTPSDatumReferenceFrameServices&
KVRTPSDatumReferenceFrameServices::operator=(const KVRTPSDatumReferenceFrameServices&) {
  return *this;
}

HRESULT KVRTPSDatumReferenceFrameServices::GetDatumReferenceFrame(KVRITPS* iAnnotation,
                                                                  KVRITPSReferenceFrame** oFrame) {
  if (!iAnnotation || !oFrame)
    return E_FAIL;
  // The local handle gives up its reference at the end of the block, so the caller's own reference
  // is added before that.
  if (KVRITPSReferenceFrame_var frame = iAnnotation) {
    *oFrame = frame.get();
    (*oFrame)->AddRef();
    return S_OK;
  }
  KVRITPSToleranceWithFrame_var tolerance = iAnnotation;
  if (!tolerance)
    return E_FAIL;
  return tolerance->GetReferenceFrame(oFrame);
}

HRESULT KVRTPSDatumReferenceFrameServices::GetListOfAnnotationsPointingDRF(
    KVRITPSReferenceFrame* iFrame, KVRITPSList** ioList) {
  if (ioList && !*ioList)
    KVRCreateKVRITPSList(ioList);
  const auto unexpected = [] {
    KVR_ASSERT_NULL_POINTER();
    return E_UNEXPECTED;
  };
  // A list that could not be made above is still null and is caught here.
  if (!iFrame || !ioList || !*ioList)
    return unexpected();
  KVRBaseUnknown_var frameObject = MakeBaseUnknownVar(iFrame);
  if (!frameObject)
    return unexpected();
  KVRITPS_var frameAnnotation = iFrame;
  if (!frameAnnotation)
    return unexpected();
  KVRITPSSet_var owner;
  if (FAILED(frameAnnotation->GetSet(owner.OutTyped())) || !owner)
    return unexpected();
  KVRIQDMSet_var set = owner;
  if (!set)
    return unexpected();
  KVRITPSList_var annotations;
  if (FAILED(set->GetAnnotations(annotations.OutTyped())) || !annotations)
    return unexpected();
  // The frame and the one a tolerance uses may be reached through different handles, so their
  // implementations are compared.
  KVRBaseUnknown* frameImpl = frameObject->GetImpl();
  // Starts behind the caller's entries and moves on only after a successful Add: a list of 2 gets
  // its first match at 2, the next at 3. The early return in the loop leaves the matches added so
  // far.
  int position = (*ioList)->Size();
  for (int i = 0, count = annotations->Size(); i < count; ++i) {
    KVRBaseUnknown_var item;
    if (FAILED(annotations->Item(i, item.OutTyped())) || !item)
      continue;
    KVRITPSToleranceWithFrame_var tolerance = item;
    KVRITPSReferenceFrame_var usedFrame;
    if (!tolerance || FAILED(tolerance->GetReferenceFrame(usedFrame.OutTyped())) || !usedFrame)
      continue;
    KVRBaseUnknown_var used = MakeBaseUnknownVar(usedFrame.get());
    if (!used)
      return unexpected();
    if (!KVRComCmp(used->GetImpl(), frameImpl))
      continue;
    if (SUCCEEDED((*ioList)->Add(position, item.get())))
      ++position;
  }
  return S_OK;
}

HRESULT KVRTPSDatumReferenceFrameServices::RetrieveDatums(KVRITPS* iAnnotation,
                                                          KVRITTRSList** ioList) {
  if (!iAnnotation || !ioList)
    return E_FAIL;
  if (!*ioList && (FAILED(KVRCreateKVRITTRSList(ioList)) || !*ioList))
    return E_FAIL;
  KVRITPSList_var datums = DatumsOf(iAnnotation);
  // An annotation that is no frame, or gives no datums, compares 0 with 0: the call succeeds and
  // adds nothing.
  const int count = datums ? datums->Size() : 0;
  if (AddDatumTTRS(datums, *ioList) == count)
    return S_OK;
  DropList(ioList);
  return E_FAIL;
}

HRESULT KVRTPSDatumReferenceFrameServices::RetrieveCharacteristicDatums(KVRITPS* iAnnotation,
                                                                        KVRITTRSList** ioList) {
  if (!iAnnotation || !ioList)
    return E_FAIL;
  if (!*ioList && (FAILED(KVRCreateKVRITTRSList(ioList)) || !*ioList))
    return E_FAIL;
  // The TTRS of all datums are gathered apart, so that *ioList receives only the retained ones.
  KVRITTRSList_var working;
  if (FAILED(KVRCreateKVRITTRSList(working.OutTyped())) || !working) {
    DropList(ioList);
    return E_FAIL;
  }
  KVRITPSList_var datums = DatumsOf(iAnnotation);
  const int count = datums ? datums->Size() : 0;
  KVRITTRSList_var own;
  if (AddDatumTTRS(datums, working) != count ||
      FAILED(iAnnotation->GetTTRS(own.OutTyped()))) {
    DropList(ioList);
    return E_FAIL;
  }
  const int target = own && own->Size() > 0 ? ClassOf(own->At(0).get()) : kNoClass;
  int current = kNoClass;
  int retained = 0;
  if (working->Size() > 0) {
    // The first datum is retained whatever its class, as the others are measured against it. If it
    // has the target class already, or gives no RGE, no other datum is tried.
    KVRITTRS_var first = working->At(0);
    if (SUCCEEDED((*ioList)->Add(0, first.get())))
      retained = 1;
    current = ClassOf(first.get());
    const std::unique_ptr<KVRMathRGE> firstRGE = RGEOf(first.get());
    if (current != target && firstRGE) {
      // The combination starts as the first TTRS's own RGE, which stays with firstRGE.
      std::unique_ptr<KVRMathRGE> combination;
      const KVRMathRGE* combined = firstRGE.get();
      bool attained = false;
      // One pass in datum order. Say the first datum has class 1 and the target is 4: a second
      // that leaves the combination at 1 is passed over, a third that brings it to 4 is added at
      // position 1 and ends the loop with two retained.
      for (int i = 1; i < working->Size() && !attained && retained < 3; ++i) {
        KVRITTRS_var ttrs = working->At(i);
        const std::unique_ptr<KVRMathRGE> rge = RGEOf(ttrs.get());
        if (!rge)
          continue;
        std::unique_ptr<KVRMathRGE> result(KVRMathComputeRGE::ComputeRGE(combined, rge.get()));
        // A result of the same class adds no constraint: the datum is passed over.
        if (!result || result->GetClass() == current)
          continue;
        // The move frees the previous combination, which combined may still point at, so it must
        // come after ComputeRGE and combined must be set again at once.
        combination = std::move(result);
        combined = combination.get();
        current = combination->GetClass();
        attained = current == target;
        if (SUCCEEDED((*ioList)->Add(retained, ttrs.get())))
          ++retained;
      }
    }
  }
  // Without datums and without a TTRS of the frame, current and target are both kNoClass; the test
  // of retained makes that case fail.
  if (current == target && retained >= 1)
    return S_OK;
  DropList(ioList);
  return E_FAIL;
}

static ::kvrom::ClassRegistrar
    kvrClassRegistrar_KVRTPSDatumReferenceFrameServices(KVRTPSDatumReferenceFrameServices::MetaObject());
