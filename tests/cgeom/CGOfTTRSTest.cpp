// The constructed geometry built on a TTRS, found through the context's manager or through the
// TTRS's own support, and curves made from the pick paths of a TTRS's supports by a component
// named by the caller.
#include "CGFixture.h"

#include "fixture/CallLog.h"
#include "fixture/FaultPlan.h"
#include "fixture/Session.h"
#include "services/KVRITPSTTRSServices.h"
#include "ttrs/KVRITTRS.h"

#include <algorithm>

namespace {

using kvrhost::CallLog;

class CGOfTTRS : public CGFixture {
public:
  CGOfTTRS() { EXPECT_SUCCEEDED_HR(KVRTPSInstantiateComponent(1, ttrsServices.Out())); }

  // A constructed geometry on the inputs, held by the test.
  kvrhost::ConstructedGeometry* Made(const std::string& iName,
                                     const std::vector<KVRBaseUnknown*>& iInputs) {
    kvrhost::ConstructedGeometry* cg =
        kvrhost::ConstructedGeometry::Make(KVRQDMCGPoint, iName, iInputs);
    held.push_back(MakeBaseUnknownVar(static_cast<KVRBaseUnknown*>(
        static_cast<kvrhost::Feature*>(cg))));
    cg->Release();
    return cg;
  }
  // The part's manager records a holder of these constructed geometries.
  void Holder(const std::vector<kvrhost::ConstructedGeometry*>& iChildren) {
    holder.Attach(static_cast<KVRBaseUnknown*>(new kvrhost::Feature("GSMTool", "Holder")));
    KVRIDescendants_var children(holder.get());
    for (kvrhost::ConstructedGeometry* child : iChildren)
      children->Append(static_cast<kvrhost::Feature*>(child));
    kvrhost::CGManager::OfContext(Context(), true)->SetHolder(holder.get());
  }
  KVRBaseUnknown* Found(kvrhost::TTRS* iTTRS, HRESULT* oResult) {
    KVRISpecObject_var cg;
    *oResult = ttrsServices->GetConstructedGeomFromTTRS(iTTRS, cg.OutTyped());
    return cg ? cg->GetImpl() : nullptr;
  }
  // A constructed geometry on a hole (no manager made), and a TTRS on an RGE that it supports.
  kvrhost::TTRS* OwnTTRSOfAxis(KVRISpecObject_var& oCG) {
    kvrhost::ConstructedGeometry* cg = Made("Axis", {Leaf({holes[0]})});
    oCG = static_cast<KVRISpecObject*>(cg);
    kvrhost::TTRSContainer* container = kvrhost::TTRSBuilder::Container(part);
    kvrhost::RGE* rge = container->RGEOfSupport(oCG.get());
    return rge ? container->TTRSOn(rge) : nullptr;
  }
  // A constructed axis of a hole made by the services in the part, and its own TTRS.
  kvrhost::TTRS* MadeAxisTTRS(KVRISpecObject_var& oCG) {
    EXPECT_SUCCEEDED_HR(services->CreateAxisCG(Leaf({holes[0]}), Context(), oCG.OutTyped(),
                                               KVRQDMCGCylindricalAxis, nullptr, 0));
    KVRITTRS_var own;
    EXPECT_SUCCEEDED_HR(services->GetTTRSOfCG(KVRITPSCGFeature_var(oCG.get()), Context(),
                                              own.OutTyped()));
    return own ? dynamic_cast<kvrhost::TTRS*>(own->GetImpl()) : nullptr;
  }
  static int CurveCalls() {
    const auto& entries = CallLog::Entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const std::string& e) {
      return e.rfind("CreateCurve", 0) == 0;
    }));
  }
  static KVRBaseUnknown* Impl(kvrhost::ConstructedGeometry* iCG) {
    return static_cast<kvrhost::Feature*>(iCG);
  }

  KVRITPSTTRSServices_var ttrsServices;
  std::vector<KVRBaseUnknown_var> held;
  KVRBaseUnknown_var holder;
};

// With the manager in use, the first child of its holder whose first input is the TTRS; one
// that lists the TTRS second does not count.
TEST_F(CGOfTTRS, TheManagerGivesTheFirstConstructedGeometryWhoseFirstInputIsTheTTRS) {
  kvrhost::TTRS* ttrs = Leaf("Top");
  kvrhost::TTRS* other = Leaf("Bottom");
  kvrhost::ConstructedGeometry* second = Made("Second", {other, ttrs});
  kvrhost::ConstructedGeometry* first = Made("First", {ttrs, other});
  kvrhost::ConstructedGeometry* later = Made("Later", {ttrs});
  Holder({second, first, later});
  HRESULT hr = E_FAIL;
  // The switch is off: the check answers true.
  EXPECT_EQ(Found(ttrs, &hr), Impl(first));
  EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(Found(other, &hr), Impl(second));
  EXPECT_EQ(Found(Leaf("Left"), &hr), nullptr);
  EXPECT_EQ(hr, E_FAIL);
}

TEST_F(CGOfTTRS, AManagerWithoutHolderOrNoManagerFindsNothing) {
  HRESULT hr = S_OK;
  kvrhost::TTRS* ttrs = Leaf("Top");
  EXPECT_EQ(Found(ttrs, &hr), nullptr) << "no manager";
  EXPECT_EQ(hr, E_FAIL);
  kvrhost::CGManager::OfContext(Context(), true);
  EXPECT_EQ(Found(ttrs, &hr), nullptr) << "no holder";
  EXPECT_EQ(hr, E_FAIL);
}

// When the check answers false, the TTRS's own support is the answer: the own TTRS of a
// constructed geometry gives it, a face TTRS gives nothing.
TEST_F(CGOfTTRS, WithoutTheManagerTheSupportOfTheFirstRGEAnswers) {
  KVRISpecObject_var axis;
  kvrhost::TTRS* own = OwnTTRSOfAxis(axis);
  ASSERT_TRUE(own);
  HRESULT hr = E_FAIL;
  {
    SetMode mode; // no manager: the check answers false
    ASSERT_EQ(services->CheckConstructedGeomManager(Context()), 0);
    EXPECT_EQ(Found(own, &hr), axis->GetImpl());
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(Found(Leaf("Top"), &hr), nullptr);
    EXPECT_EQ(hr, E_FAIL);
  }
  // The manager's answer holds when the check is true: the holder lists nothing.
  Holder({});
  EXPECT_EQ(Found(own, &hr), nullptr);
  EXPECT_EQ(hr, E_FAIL);
  // Without component 23 the product is unknown and the support answers again.
  kvrhost::Session::Current()->RemoveComponent(KVRComponentFamily::QDM, 23);
  EXPECT_EQ(Found(own, &hr), axis->GetImpl());
}

TEST_F(CGOfTTRS, NullArgumentsOrNoComponent40Fail) {
  KVRISpecObject_var cg;
  EXPECT_EQ(ttrsServices->GetConstructedGeomFromTTRS(nullptr, cg.OutTyped()), E_FAIL);
  EXPECT_EQ(ttrsServices->GetConstructedGeomFromTTRS(Leaf("Top"), nullptr), E_FAIL);
  kvrhost::TTRS* ttrs = Leaf("Top");
  Holder({Made("On top", {ttrs})});
  kvrhost::Session::Current()->RemoveComponent(KVRComponentFamily::QDM, 40);
  EXPECT_EQ(ttrsServices->GetConstructedGeomFromTTRS(ttrs, cg.OutTyped()), E_FAIL);
  EXPECT_FALSE(cg);
}

// The supports' pick paths go to the named component with the caller's arguments; its answer
// is the answer.
TEST_F(CGOfTTRS, ACurveIsMadeFromThePickPathsOfTheSupports) {
  KVRISpecObject_var axis;
  kvrhost::TTRS* own = MadeAxisTTRS(axis);
  ASSERT_TRUE(own);
  int count = 3;
  KVRMathPoint* points = nullptr;
  KVRMathVector *first = nullptr, *second = nullptr;
  int* ints = nullptr;
  double value = 0;
  unsigned char flag = 0;
  EXPECT_EQ(ttrsServices->CreateCurve(own, "KVRTPSCurveCreation", &count, &points, &first,
                                      &second, &ints, &value, &flag, 1),
            S_OK);
  const std::string name = dynamic_cast<kvrhost::Feature*>(axis->GetImpl())->Name().ConvertToUTF8();
  EXPECT_EQ(CallLog::Count("CreateCurve " + name + " count 3 all outputs option 1"), 1)
      << ::testing::PrintToString(CallLog::Entries());
  CallLog::Script("CreateCurve", E_OUTOFMEMORY);
  EXPECT_EQ(ttrsServices->CreateCurve(own, "KVRTPSCurveCreation", nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, 0),
            E_OUTOFMEMORY);
  EXPECT_EQ(CallLog::Count("CreateCurve " + name + " no count some outputs option 0"), 1);
}

// No path, no call: face supports give no pick path. A null class name fails (the platform's
// answer), as does a name that makes nothing.
TEST_F(CGOfTTRS, ACurveNeedsPathsAndAComponent) {
  EXPECT_EQ(ttrsServices->CreateCurve(Leaf("Top"), "KVRTPSCurveCreation", nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, 0),
            E_FAIL);
  EXPECT_EQ(ttrsServices->CreateCurve(nullptr, "KVRTPSCurveCreation", nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, 0),
            E_FAIL);
  EXPECT_EQ(CurveCalls(), 0);
  KVRISpecObject_var axis;
  kvrhost::TTRS* own = MadeAxisTTRS(axis);
  EXPECT_EQ(ttrsServices->CreateCurve(own, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, 0),
            E_FAIL);
  EXPECT_TRUE(FAILED(ttrsServices->CreateCurve(own, "NoSuchCurveMaker", nullptr, nullptr,
                                               nullptr, nullptr, nullptr, nullptr, nullptr, 0)));
  EXPECT_EQ(CurveCalls(), 0);
}

} // namespace
