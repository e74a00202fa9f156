// The frame queries that other code asks on the stack: the frame of an annotation, the
// annotations that use a frame, the TTRS of a frame's datums and its characteristic datums.
#include "DRFRulesModel.h"

#include "drf/KVRTPSDatumReferenceFrameServices.h"
#include "fixture/FaultPlan.h"
#include "om/KVRMetaClass.h"
#include "system/KVRSysLog.h"
#include "tolerancing/KVRITPSReferenceFrame.h"
#include "ttrs/TTRS.h"

#include <gtest/gtest.h>
#include "KVRTestSupport.h"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

using namespace drftest;

namespace {

// Datums on the bracket: A bottom, B left, C front, E top (parallel to A); the frames made by
// the tests get TTRS of their own choosing.
struct FrameModel : RulesModel {
  FrameModel() : RulesModel("ISO", 5) {
    // The label is T although the member is E2, and the frame texts below refer to this datum by
    // T.
    E2 = Datum("T", TTRS("Top"));
    // N gets no TTRS, which the failure cases need: a frame that names N in a box has a datum that
    // cannot be resolved.
    none = builder.Datum(set, "N");
  }
  // An empty text leaves a box unused, so Frame("A", "", "", nullptr) refers to A alone. A null
  // iTTRS leaves the frame without a TTRS of its own, a state that one of the characteristic datum
  // cases relies on.
  kvrhost::ReferenceFrame* Frame(const char* i1, const char* i2, const char* i3,
                                 kvrhost::TTRS* iTTRS) {
    kvrhost::ReferenceFrame* frame = builder.Frame(set, i1, i2, i3);
    if (iTTRS)
      kvrhost::TTRSBuilder::SetTTRS(frame, {iTTRS});
    return frame;
  }
  // Combines from left to right: for {A, B, C} it joins A with B, then that result with C. A
  // single datum gives back its own TTRS. The list must not be empty, because front() is read
  // before the loop.
  kvrhost::TTRS* Combined(std::vector<kvrhost::DatumAnnotation*> iDatums) {
    kvrhost::TTRS* combined = DatumTTRS(iDatums.front());
    for (std::size_t i = 1; i < iDatums.size(); ++i)
      combined = kvrhost::TTRSBuilder::Combine(set, combined, DatumTTRS(iDatums[i]));
    return combined;
  }
  kvrhost::DatumAnnotation* E2 = nullptr;
  kvrhost::DatumAnnotation* none = nullptr;
};

// The cast takes no reference, so the result must not be released; a null annotation stays null.
KVRITPS* TPS(kvrhost::Annotation* iAnnotation) {
  return static_cast<KVRITPS*>(iAnnotation);
}

// The labels of the datums whose first TTRS the list holds, in list order.
std::vector<std::string> LabelsOf(KVRITTRSList* iList,
                                  const std::vector<kvrhost::DatumAnnotation*>& iDatums) {
  std::vector<std::string> labels;
  // A null list counts as empty, so a failed query can be compared with {} without a branch of its
  // own.
  for (int i = 0, n = iList ? iList->Size() : 0; i < n; ++i) {
    KVRITTRS_var ttrs = iList->At(i);
    // An entry that matches none of the candidates stays as "?", so an unexpected TTRS shows up in
    // the comparison instead of disappearing from it.
    std::string label = "?";
    for (kvrhost::DatumAnnotation* datum : iDatums)
      if (KVRComCmp(ttrs.get(), static_cast<KVRITTRS*>(RulesModel::DatumTTRS(datum))))
        label = datum->Label();
    labels.push_back(label);
  }
  return labels;
}

} // namespace

TEST(DRFFrameServices, MetaclassWithoutInstances) {
  KVRTPSDatumReferenceFrameServices services;
  EXPECT_STREQ(KVRTPSDatumReferenceFrameServices::ClassName(), "KVRTPSDatumReferenceFrameServices");
  // The metaclass describes the class but creates no object, here or through CreateInstance below,
  // which is why the tests build the services on the stack.
  EXPECT_EQ(KVRTPSDatumReferenceFrameServices::CreateItself(), nullptr);
  EXPECT_TRUE(services.IsAKindOf("KVRTPSDatumReferenceFrameServices"));
  EXPECT_TRUE(services.IsAKindOf("KVRBaseUnknown"));
  const KVRMetaClass* meta = KVRTPSDatumReferenceFrameServices::MetaObject();
  EXPECT_EQ(meta->GetLateTypes().front(), "KVRNull");
  EXPECT_EQ(meta->CreateInstance(), nullptr);
  EXPECT_EQ(KVRTPSDatumReferenceFrameServices::ClassId(),
            KVRTPSDatumReferenceFrameServices::ClassId());
  // Copying and assigning must leave the metaclass as it was: the copy answers with the same
  // object as the class.
  KVRTPSDatumReferenceFrameServices copy(services);
  copy = services;
  EXPECT_EQ(copy.GetMetaObject(), meta);
}

TEST(DRFFrameServices, FrameOfAnAnnotation) {
  FrameModel m;
  kvrhost::ReferenceFrame* frame = m.Frame("A", "B", "C", nullptr);
  kvrhost::Annotation* tolerance =
      m.builder.Tolerance(m.set, kvrhost::Characteristic::Position, 0.1, frame);
  kvrhost::Annotation* free = m.builder.Tolerance(m.set, kvrhost::Characteristic::Flatness, 0.1);
  kvrhost::Annotation* text = m.builder.Text(m.set, "NOTE");
  KVRTPSDatumReferenceFrameServices services;
  // Each row pairs an annotation with the frame it should lead to. Rows that answer E_FAIL also
  // expect a null frame, so a failure must not leave a pointer behind.
  struct Case {
    const char* what;
    kvrhost::Annotation* annotation;
    HRESULT answer;
    kvrhost::ReferenceFrame* frame;
  } cases[] = {
      {"a frame is its own", frame, S_OK, frame},
      {"a tolerance's frame", tolerance, S_OK, frame},
      {"a tolerance without frame", free, E_FAIL, nullptr},
      {"a text", text, E_FAIL, nullptr},
  };
  for (const Case& c : cases) {
    // Reset for each row; otherwise the frame released in the row before could pass for an answer.
    KVRITPSReferenceFrame* found = nullptr;
    EXPECT_EQ(services.GetDatumReferenceFrame(TPS(c.annotation), &found), c.answer) << c.what;
    EXPECT_EQ(found, static_cast<KVRITPSReferenceFrame*>(c.frame)) << c.what;
    // A found frame carries a reference for the caller to release, even when it is the very
    // annotation that was passed in.
    if (found)
      found->Release();
  }
  KVRITPSReferenceFrame* found = nullptr;
  EXPECT_EQ(services.GetDatumReferenceFrame(nullptr, &found), E_FAIL);
  EXPECT_EQ(services.GetDatumReferenceFrame(TPS(frame), nullptr), E_FAIL);
  // A tolerance whose frame was deleted gives none.
  frame->Delete();
  EXPECT_EQ(services.GetDatumReferenceFrame(TPS(tolerance), &found), E_FAIL);
  EXPECT_EQ(found, nullptr);
}

TEST(DRFFrameServices, AnnotationsPointingAFrame) {
  FrameModel m;
  kvrhost::ReferenceFrame* frame = m.Frame("A", "B", "C", nullptr);
  kvrhost::ReferenceFrame* unused = m.Frame("A", "", "", nullptr);
  kvrhost::ReferenceFrame* other = m.Frame("B", "", "", nullptr);
  kvrhost::Annotation* first =
      m.builder.Tolerance(m.set, kvrhost::Characteristic::Position, 0.1, frame);
  // Created between the two users of frame, so the result also shows that tolerances of another
  // frame in the same set are skipped.
  m.builder.Tolerance(m.set, kvrhost::Characteristic::Parallelism, 0.1, other);
  kvrhost::Annotation* second =
      m.builder.Tolerance(m.set, kvrhost::Characteristic::Perpendicularity, 0.2, frame);
  KVRTPSDatumReferenceFrameServices services;

  // A given list keeps its entries; the users of the frame follow them in the set's order.
  KVRITPSList* list = nullptr;
  ASSERT_SUCCEEDED_HR(KVRCreateKVRITPSList(&list));
  // A and B do not use the frame; they are there to tell kept entries from added ones.
  list->Append(TPS(m.A));
  list->Append(TPS(m.B));
  EXPECT_EQ(services.GetListOfAnnotationsPointingDRF(frame, &list), S_OK);
  // Two given entries and two users make 4. At counts from 0, so the added ones stand at 2 and 3.
  ASSERT_EQ(list->Size(), 4);
  EXPECT_TRUE(KVRComCmp(list->At(2).get(), TPS(first)));
  EXPECT_TRUE(KVRComCmp(list->At(3).get(), TPS(second)));
  // A frame that nothing uses leaves the list as it was.
  EXPECT_EQ(services.GetListOfAnnotationsPointingDRF(unused, &list), S_OK);
  EXPECT_EQ(list->Size(), 4);
  list->Release();

  // A null list pointer gets a new list.
  KVRITPSList* made = nullptr;
  // The list made by the service belongs to the caller, who releases it below. Its one entry is
  // the parallelism tolerance.
  EXPECT_EQ(services.GetListOfAnnotationsPointingDRF(other, &made), S_OK);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Size(), 1);
  made->Release();
}

TEST(DRFFrameServices, PointingQueryFailuresReportAnAssertion) {
  FrameModel m;
  kvrhost::ReferenceFrame* frame = m.Frame("A", "", "", nullptr);
  KVRTPSDatumReferenceFrameServices services;
  // The log is cleared only here, so the sizes 1, 2 and 3 checked below add up over the three
  // failing calls, one entry for each.
  kvrhost::ClearLog();
  EXPECT_EQ(services.GetListOfAnnotationsPointingDRF(frame, nullptr), E_UNEXPECTED);
  ASSERT_EQ(kvrhost::LogEntries().size(), 1u);
  // Only the fixed start of the message is searched for; the file it goes on to name is not
  // compared.
  EXPECT_NE(kvrhost::LogEntries().back().text.find(">> ASSERTION FAILED ON POINTER :  [File: "),
            std::string::npos);
  KVRITPSList* list = nullptr;
  EXPECT_EQ(services.GetListOfAnnotationsPointingDRF(nullptr, &list), E_UNEXPECTED);
  EXPECT_EQ(kvrhost::LogEntries().size(), 2u);
  // The list made before the test is the caller's.
  ASSERT_NE(list, nullptr);
  list->Release();
  // A frame whose set has no annotation list.
  kvrhost::Session::Current()->Faults().Fail(kvrhost::FaultPoint::SetList);
  // The earlier list has been released, so the pointer must be null before the service sees it
  // again.
  list = nullptr;
  EXPECT_EQ(services.GetListOfAnnotationsPointingDRF(frame, &list), E_UNEXPECTED);
  EXPECT_EQ(kvrhost::LogEntries().size(), 3u);
  // Whether a list exists after this failure is left open; if there is one, it is the caller's to
  // release.
  if (list)
    list->Release();
}

TEST(DRFFrameServices, DatumsOfAFrameAllOrNothing) {
  FrameModel m;
  const std::vector<kvrhost::DatumAnnotation*> datums = {m.A, m.B, m.C, m.E2};
  KVRTPSDatumReferenceFrameServices services;
  KVRITTRSList* list = nullptr;
  // The box text "A-B" names two datums, so two filled boxes give three entries, in box order.
  EXPECT_EQ(services.RetrieveDatums(TPS(m.Frame("A-B", "C", "", nullptr)), &list), S_OK);
  EXPECT_EQ(LabelsOf(list, datums), (std::vector<std::string>{"A", "B", "C"}));
  list->Release();

  // No frame: no datum, nothing to miss.
  list = nullptr;
  // The same kind of annotation makes GetDatumReferenceFrame fail, but here a missing frame is a
  // success with an empty list.
  EXPECT_EQ(services.RetrieveDatums(TPS(m.builder.Text(m.set, "NOTE")), &list), S_OK);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Size(), 0);
  list->Release();

  // A datum without TTRS fails the whole retrieval and releases even the caller's list.
  ASSERT_SUCCEEDED_HR(KVRCreateKVRITTRSList(&list));
  EXPECT_EQ(services.RetrieveDatums(TPS(m.Frame("A", "N", "C", nullptr)), &list), E_FAIL);
  // The service has already released the list, so a Release here would be one too many. A and C
  // have a TTRS, yet neither is handed back.
  EXPECT_EQ(list, nullptr);

  EXPECT_EQ(services.RetrieveDatums(nullptr, &list), E_FAIL);
  EXPECT_EQ(services.RetrieveDatums(TPS(m.frame), nullptr), E_FAIL);
}

TEST(DRFFrameServices, CharacteristicDatums) {
  FrameModel m;
  const std::vector<kvrhost::DatumAnnotation*> datums = {m.A, m.B, m.C, m.E2};
  // Two planes that cross, bottom and left, still leave one translation free along their common
  // direction. Adding the front plane removes it, which gives the complex class of the next line.
  kvrhost::TTRS* prismatic = m.Combined({m.A, m.B});
  kvrhost::TTRS* complex = m.Combined({m.A, m.B, m.C});
  // The frame's own TTRS sets the class to reach, and datums are combined in box order until it is
  // reached. For A|B|C with the prismatic TTRS, A alone is a plane and falls short, A with B is
  // prismatic, so C is left out of the labels.
  struct Case {
    const char* what;
    const char *t1, *t2, *t3;
    kvrhost::TTRS* frameTTRS;
    HRESULT answer;
    std::vector<std::string> labels;
  } cases[] = {
      {"one datum of the frame's class", "A", "", "", RulesModel::DatumTTRS(m.A), S_OK, {"A"}},
      {"the class reached before the last datum", "A", "B", "C", prismatic, S_OK, {"A", "B"}},
      {"all three needed", "A", "B", "C", complex, S_OK, {"A", "B", "C"}},
      // T, parallel to A, changes nothing: B is combined with A's RGE.
      {"a datum that adds no constraint", "A", "T", "B", prismatic, S_OK, {"A", "B"}},
      {"the class never reached", "A", "T", "", complex, E_FAIL, {}},
      {"a frame without TTRS of its own", "A", "B", "", nullptr, E_FAIL, {}},
      {"a datum without TTRS", "A", "N", "", prismatic, E_FAIL, {}},
  };
  KVRTPSDatumReferenceFrameServices services;
  for (const Case& c : cases) {
    KVRITTRSList* list = nullptr;
    kvrhost::ReferenceFrame* frame = m.Frame(c.t1, c.t2, c.t3, c.frameTTRS);
    EXPECT_EQ(services.RetrieveCharacteristicDatums(TPS(frame), &list), c.answer) << c.what;
    // A list exists exactly when the answer is S_OK, so a failed call leaves the caller nothing to
    // release.
    EXPECT_EQ(list != nullptr, c.answer == S_OK) << c.what;
    EXPECT_EQ(LabelsOf(list, datums), c.labels) << c.what;
    if (list)
      list->Release();
  }
  KVRITTRSList* list = nullptr;
  EXPECT_EQ(services.RetrieveCharacteristicDatums(nullptr, &list), E_FAIL);
  EXPECT_EQ(services.RetrieveCharacteristicDatums(TPS(m.frame), nullptr), E_FAIL);
}
