// The TTRS services component: its numbers, the K1/K2 choice per object with delegates made
// once, the list rules of the dispatching methods, the placeholder late type of the K2
// delegate and the condition of the TTRS tree switch.
#include "fixture/CallLog.h"
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/Session.h"
#include "geometry/Face.h"
#include "om/KVRMetaClass.h"
#include "om/KVRObject.h"
#include "services/KVRIQDMTTRSServices.h"
#include "services/KVRITPSTTRSServices.h"
#include "services/KVRTPSConditionTTRSTree.h"
#include "tolerancing/KVRComponentTables.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace kvrhost;

namespace {

// A K1 and a K2 TTRS on two faces of a bracket.
class TTRSServicesComponent : public ::testing::Test {
protected:
  TTRSServicesComponent() {
    PartRef part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    Body* body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    k1 = TTRSBuilder::TTRS(set, {body->FindFace("Top")});
    k1->MarkK1();
    k2 = TTRSBuilder::TTRS(set, {body->FindFace("Front")});
    EXPECT_EQ(KVRTPSInstantiateComponent(1, services.Out()), S_OK);
  }

  static std::string Logged(const char* iMethod, TTRS* iTTRS) {
    return std::string("TPS16.") + iMethod + " " + iTTRS->IsA();
  }

  ModelBuilder b;
  kvrhost::AnnotationSet* set = nullptr;
  TTRS *k1 = nullptr, *k2 = nullptr;
  KVRITPSTTRSServices_var services;
};

} // namespace

TEST_F(TTRSServicesComponent, NumbersGiveTheComponentAndItsK2Delegate) {
  ASSERT_TRUE(services);
  KVRIQDMTTRSServices_var qdm = services.get();
  EXPECT_TRUE(qdm);
  KVRITPSTTRSServices_var k2Delegate;
  ASSERT_EQ(KVRTPSInstantiateComponent(17, k2Delegate.Out()), S_OK);
  // Registered on the placeholder late type, found by its class name.
  const KVRMetaClass* meta = KVRMetaClass::FindByName("KVRTPSTTRSServicesK2Impl");
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta->GetLateTypes().front(), "KVRNull");
  EXPECT_STREQ(k2Delegate->GetImpl()->IsA(), "KVRTPSTTRSServicesK2Impl");
  EXPECT_TRUE(KVRIQDMTTRSServices_var(k2Delegate.get()));
  // The walks of the base answer on both.
  KVRITTRSList_var list;
  EXPECT_EQ(k2Delegate->RetrieveParentTTRS(k2, list.OutTyped(), 1), S_OK);
  EXPECT_EQ(list->Size(), 1);
  EXPECT_EQ(k2Delegate->GetK1SelectionComponents(nullptr, nullptr), E_FAIL);
}

TEST_F(TTRSServicesComponent, PlaceholderLateTypeExtendsNoOtherObject) {
  KVRBaseUnknown_var plain;
  plain.Attach(new KVRObject("KVRNull"));
  KVRITPSTTRSServices_var tps = plain.get();
  KVRIQDMTTRSServices_var qdm = plain.get();
  KVRICreateInstance_var factory = plain.get();
  EXPECT_FALSE(tps);
  EXPECT_FALSE(qdm);
  EXPECT_FALSE(factory);
}

TEST_F(TTRSServicesComponent, EachObjectGoesToTheDelegateOfItsGeneration) {
  int k2Made = 0;
  Session::Current()->OverrideComponent(
      KVRComponentFamily::TPS, 17, [&k2Made](const IID&, void** oPPV) {
        ++k2Made;
        return KVRInstantiateComponent("KVRTPSTTRSServicesK2Impl", KVRITPSTTRSServices::ClassIID,
                                       oPPV);
      });
  CallLog::Script("TPS16.RemoveTTRSIfPossible", S_FALSE);

  EXPECT_EQ(services->RemoveTTRSIfPossible(k1), S_FALSE);
  EXPECT_EQ(services->GetTTRSComposedOfTTRS(k2, nullptr), E_FAIL);
  EXPECT_EQ(services->ChangeTTRSProperties(k1, KVRTTRSUserDefined, KVRMmrTTRSClass(2), 1), S_OK);
  EXPECT_EQ(services->ChangeTTRSBlocMath(k2, KVRMathPoint(0, 0, 0), KVRMathDirection(0, 0, 1), 1),
            S_OK);
  // The K2 delegate removes an unused TTRS through the modeler, and refuses a removed one.
  EXPECT_EQ(services->RemoveTTRSIfPossible(k2), S_OK);
  EXPECT_EQ(services->RemoveTTRSIfPossible(k2), E_FAIL);
  EXPECT_EQ(services->GetTTRSComposedOfTTRS(k1, nullptr), S_OK);
  // A null object has no generation: K2.
  EXPECT_EQ(services->GetTPSLinkedToTTRS(nullptr, nullptr), E_FAIL);

  EXPECT_EQ(CallLog::Count("TPS16 created"), 1);
  EXPECT_EQ(k2Made, 1);
  // Both TTRS have one late type: only the K1 one reached the recorder.
  EXPECT_EQ(CallLog::Count(Logged("RemoveTTRSIfPossible", k1)), 1);
  EXPECT_EQ(CallLog::Count(Logged("ChangeTTRSProperties", k1)), 1);
  EXPECT_EQ(CallLog::Count(Logged("GetTTRSComposedOfTTRS", k1)), 1);

  // Through the wider interface the same delegates answer.
  KVRIQDMTTRSServices_var qdm = services.get();
  EXPECT_EQ(qdm->GetTPSGeomLinkedToTTRS(k1, nullptr), S_OK);
  EXPECT_EQ(qdm->GetTPSGeomLinkedToTTRS(k2, nullptr), E_FAIL);
  EXPECT_EQ(CallLog::Count("TPS16 created"), 1);
  EXPECT_EQ(k2Made, 1);

  // Another component object has delegates of its own.
  KVRITPSTTRSServices_var other;
  ASSERT_EQ(KVRTPSInstantiateComponent(1, other.Out()), S_OK);
  other->RemoveTTRSIfPossible(k1);
  EXPECT_EQ(CallLog::Count("TPS16 created"), 2);
}

TEST_F(TTRSServicesComponent, NullTTRSFailsBeforeAnyDelegate) {
  EXPECT_EQ(services->RemoveTTRSIfPossible(nullptr), E_FAIL);
  EXPECT_EQ(services->ChangeTTRSProperties(nullptr, KVRTTRSComputed, KVRMmrTTRSClass(2), 0),
            E_FAIL);
  EXPECT_EQ(services->ChangeTTRSBlocMath(nullptr, KVRMathPoint(), KVRMathDirection(0, 0, 1), 0),
            E_FAIL);
  KVRITPSList* list = nullptr;
  EXPECT_EQ(services->GetTPSLinkedToTTRSCreatingList(nullptr, &list), E_FAIL);
  EXPECT_EQ(list, nullptr);
  EXPECT_TRUE(CallLog::Entries().empty());
}

TEST_F(TTRSServicesComponent, MissingDelegateFailsAndIsTriedAgain) {
  Session::Current()->RemoveComponent(KVRComponentFamily::TPS, 16);
  EXPECT_EQ(services->GetRefProduct(k1, nullptr), E_FAIL);
  KVRIUnknownList_var given;
  ASSERT_EQ(KVRCreateKVRIUnknownList(given.OutTyped()), S_OK);
  KVRIUnknownList* list = given.get();
  int kind = 7;
  // The four-argument selection query does nothing without a delegate, and says so with 0.
  KVRIQDMTTRSServices_var qdm = services.get();
  EXPECT_EQ(qdm->GetTTRSFromSelection(k1, &list, &kind, nullptr), S_OK);
  EXPECT_EQ(list, given.get());
  EXPECT_EQ(kind, 7);
  KVRIUnknownList* none = nullptr;
  EXPECT_EQ(services->GetTTRSFromSelection(k1, &none), E_FAIL);
  EXPECT_EQ(none, nullptr);

  Session::Current()->RemoveComponent(KVRComponentFamily::TPS, 16);
  kvrhost::ClearComponentOverrides();
  EXPECT_EQ(services->GetRefProduct(k1, nullptr), S_OK);
  EXPECT_EQ(CallLog::Count("TPS16 created"), 1);
}

TEST_F(TTRSServicesComponent, ListsAreMadeWhenNullAndDroppedWhenTheDelegateFails) {
  KVRITPSList_var annotations;
  ASSERT_EQ(services->GetTPSLinkedToTTRSCreatingList(k1, annotations.OutTyped()), S_OK);
  EXPECT_TRUE(annotations);
  KVRITPSList_var ofObject;
  ASSERT_EQ(services->GetTPSLinkedToTTRSOfObject(k1, ofObject.OutTyped(), nullptr), S_OK);
  EXPECT_TRUE(ofObject);

  CallLog::Script("TPS16.GetTTRSOfSelectedObject", E_UNEXPECTED);
  CallLog::Script("TPS16.GetK1SelectionComponents", E_UNEXPECTED);
  KVRITTRSList* ttrs = nullptr;
  EXPECT_EQ(services->GetTTRSOfSelectedObject(k1, 0, &ttrs, nullptr), E_UNEXPECTED);
  EXPECT_EQ(ttrs, nullptr);
  KVRIUnknownList* components = nullptr;
  EXPECT_EQ(services->GetK1SelectionComponents(k1, &components), E_UNEXPECTED);
  EXPECT_EQ(components, nullptr);
  // A caller's list stays with the caller.
  KVRITTRSList_var given;
  ASSERT_EQ(KVRCreateKVRITTRSList(given.OutTyped()), S_OK);
  KVRITTRSList* kept = given.get();
  EXPECT_EQ(services->GetTTRSOfSelectedObject(k1, 0, &kept, nullptr), E_UNEXPECTED);
  EXPECT_EQ(kept, given.get());

  CallLog::Script("TPS16.GetTTRSOfSelectedObject", S_OK);
  KVRITTRSList_var made;
  EXPECT_EQ(services->GetTTRSOfSelectedObject(k1, 0, made.OutTyped(), nullptr), S_OK);
  EXPECT_TRUE(made);
  EXPECT_EQ(services->GetTTRSOfSelectedObject(k1, 0, nullptr, nullptr), E_FAIL);
}

namespace {

// What a list-making slot did with a null out-pointer and with a list of the caller's.
struct ListOutcome {
  HRESULT withNull = S_OK;
  bool madeList = false;
  HRESULT withGiven = S_OK;
  bool givenKept = false;
};

// A call of a list-making slot, once with a null out-pointer and once with a list of the
// caller's. The list a slot made is taken over here, so a slot that released it without
// setting the pointer to null shows as a double release, and one that kept it on failure as a
// leak.
template <class L>
std::function<ListOutcome()> WithLists(HRESULT (*iCreate)(L**), std::function<HRESULT(L**)> iSlot) {
  return [iCreate, iSlot] {
    ListOutcome outcome;
    L* out = nullptr;
    outcome.withNull = iSlot(&out);
    outcome.madeList = out != nullptr;
    KVRHandler<L> made;
    made.Attach(out);

    KVRHandler<L> mine;
    EXPECT_EQ(iCreate(mine.OutTyped()), S_OK);
    L* given = mine.get();
    outcome.withGiven = iSlot(&given);
    outcome.givenKept = given == mine.get() && mine->RefCount() == 1;
    return outcome;
  };
}

} // namespace

TEST_F(TTRSServicesComponent, ListMakingSlotsReleaseTheirListWhenTheDelegateFails) {
  KVRIQDMTTRSServices_var qdm = services.get();
  ASSERT_TRUE(qdm);
  KVRITPSTTRSServices* tps = services.get();
  TTRS* ttrs = k1;
  using TPSList = std::function<HRESULT(KVRITPSList**)>;
  using TTRSList = std::function<HRESULT(KVRITTRSList**)>;
  using UnknownList = std::function<HRESULT(KVRIUnknownList**)>;
  struct Case {
    const char* method;
    std::function<ListOutcome()> call;
  };
  const std::vector<Case> cases = {
      {"GetTPSLinkedToTTRSCreatingList", WithLists(&KVRCreateKVRITPSList, TPSList([=](auto l) {
         return tps->GetTPSLinkedToTTRSCreatingList(ttrs, l);
       }))},
      {"GetTPSLinkedToTTRSOfObject", WithLists(&KVRCreateKVRITPSList, TPSList([=](auto l) {
         return tps->GetTPSLinkedToTTRSOfObject(ttrs, l, nullptr);
       }))},
      {"GetTTRSOfSelectedObject", WithLists(&KVRCreateKVRITTRSList, TTRSList([=](auto l) {
         return tps->GetTTRSOfSelectedObject(ttrs, 0, l, nullptr);
       }))},
      {"GetTTRSFromSelection", WithLists(&KVRCreateKVRIUnknownList, UnknownList([=](auto l) {
         return tps->GetTTRSFromSelection(ttrs, l);
       }))},
      // The same slot through the wider interface.
      {"GetTTRSFromSelection", WithLists(&KVRCreateKVRIUnknownList, UnknownList([=](auto l) {
         return qdm->GetTTRSFromSelection(ttrs, l);
       }))},
      {"GetK1SelectionComponents", WithLists(&KVRCreateKVRIUnknownList, UnknownList([=](auto l) {
         return tps->GetK1SelectionComponents(ttrs, l);
       }))},
  };
  for (const HRESULT answer : {E_UNEXPECTED, S_FALSE}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << k.method << " answering " << std::hex << answer);
      CallLog::Script(std::string("TPS16.") + k.method, answer);
      const ListOutcome outcome = k.call();
      // The delegate's answer comes back unchanged.
      EXPECT_EQ(outcome.withNull, answer);
      EXPECT_EQ(outcome.withGiven, answer);
      // A list made here lives only when the delegate succeeded.
      EXPECT_EQ(outcome.madeList, SUCCEEDED(answer));
      // A caller's list stays with the caller, whatever the delegate answered.
      EXPECT_TRUE(outcome.givenKept);
    }
  }
}

TEST_F(TTRSServicesComponent, PointingTTRSOfAnRGEFollowsItsLifeCycle) {
  RGE* k1RGE = k1->ComponentRGE()[0];
  RGE* k2RGE = k2->ComponentRGE()[0];
  k1RGE->MarkK1();
  KVRITTRSList_var list;
  EXPECT_EQ(services->GetPointingTTRS(k1RGE, list.OutTyped()), S_OK);
  EXPECT_EQ(CallLog::Count(std::string("TPS16.GetPointingTTRS ") + k1RGE->IsA()), 1);
  EXPECT_EQ(services->GetPointingTTRS(k2RGE, list.OutTyped()), S_OK);
  EXPECT_EQ(services->GetPointingTTRS(nullptr, list.OutTyped()), E_FAIL);
  EXPECT_EQ(services->GetPointingTTRS(k1RGE, nullptr), E_FAIL);

  // An RGE without a life cycle ends with the failure of that query.
  k2RGE->Withhold(LifeCycleObject::ClassIID);
  KVRIRGE* withheld = k2RGE;
  LifeCycleObject_var lifeCycle;
  const HRESULT refused = withheld->QueryInterface(LifeCycleObject::ClassIID, lifeCycle.Out());
  ASSERT_TRUE(FAILED(refused));
  const HRESULT pointing = services->GetPointingTTRS(withheld, list.OutTyped());
  EXPECT_EQ(pointing, refused);
}

TEST(TTRSTreeCondition, NullObjectIsNeverInTheTree) {
  KVRBaseUnknown_var object;
  object.Attach(new KVRObject("KVRPlainObject"));
  EXPECT_EQ(KVRTPSConditionTTRSTree(nullptr), 0);
  EXPECT_EQ(KVRTPSConditionTTRSTree(object), 0);
  Session::Current()->Project("TPC_TTRS_Tree", 100, true);
  EXPECT_EQ(KVRTPSConditionTTRSTree(object), 0);
  Session::Current()->Project("TPC_TTRS_Tree", 300, true);
  EXPECT_EQ(KVRTPSConditionTTRSTree(object), 1);
  EXPECT_EQ(KVRTPSConditionTTRSTree(nullptr), 0);
}
