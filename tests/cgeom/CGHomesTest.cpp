// Where constructed geometry lives: its show state.
#include "cgeom/KVRIQDMConstructedGeomServices.h"
#include "fixture/CallLog.h"
#include "fixture/ModelBuilder.h"
#include "tolerancing/ConstructedGeometry.h"
#include "tolerancing/KVRComponentTables.h"
#include "vis/KVRIModelEvents.h"
#include "vis/KVRIVisProperties.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

using kvrhost::CallLog;

namespace {

std::vector<std::string> LogSince(std::size_t iFrom) {
  const auto& entries = CallLog::Entries();
  return std::vector<std::string>(entries.begin() + static_cast<long>(iFrom), entries.end());
}

class CGHomesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_SUCCEEDED_HR(KVRQDMInstantiateComponent(40, services.Out()));
    set = b.AnnotationSet(b.Part("Block"), "ISO");
    cg = b.ConstructedGeometry(set, "TPSCGLine", "Axis.1", 7);
  }

  KVRShowAttribut ShowOf(kvrhost::ConstructedGeometry* iCG) {
    KVRIVisProperties_var properties(static_cast<KVRISpecObject*>(iCG));
    KVRVisPropertiesValues values;
    KVRShowAttribut show = KVRShowAttr;
    if (properties && SUCCEEDED(properties->GetPropertiesAtt(values, KVRVisPropertyShow)))
      values.GetShowAttr(show);
    return show;
  }

  kvrhost::ModelBuilder b;
  KVRIQDMConstructedGeomServices_var services;
  kvrhost::AnnotationSet* set = nullptr;
  kvrhost::ConstructedGeometry* cg = nullptr;
};

} // namespace

TEST_F(CGHomesTest, SetCGShowWritesTheStateAndTellsTheVisualisation) {
  KVRShowAttribut hidden = KVRNoShowAttr;
  const std::size_t start = CallLog::Entries().size();
  EXPECT_EQ(services->SetCGShow(static_cast<KVRISpecObject*>(cg), &hidden), S_OK);
  EXPECT_EQ(ShowOf(cg), KVRNoShowAttr);
  const std::vector<std::string> log = LogSince(start);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("KVRModifyShowAttribut(Axis.1, 1)"), std::string::npos) << log[0];
  KVRShowAttribut shown = KVRShowAttr;
  EXPECT_EQ(services->SetCGShow(static_cast<KVRISpecObject*>(cg), &shown), S_OK);
  EXPECT_EQ(ShowOf(cg), KVRShowAttr);
}

TEST_F(CGHomesTest, SetCGShowRefusesWhatItCannotApply) {
  KVRShowAttribut hidden = KVRNoShowAttr;
  EXPECT_EQ(services->SetCGShow(nullptr, &hidden), E_FAIL);
  EXPECT_EQ(services->SetCGShow(static_cast<KVRISpecObject*>(cg), nullptr), E_FAIL);
  EXPECT_EQ(ShowOf(cg), KVRShowAttr);
  cg->Withhold(KVRIVisProperties::ClassIID);
  EXPECT_EQ(services->SetCGShow(static_cast<KVRISpecObject*>(cg), &hidden), E_FAIL);
  kvrhost::ConstructedGeometry* silent = b.ConstructedGeometry(set, "TPSCGPlane", "Plane.1", 12);
  silent->Withhold(KVRIModelEvents::ClassIID);
  EXPECT_EQ(services->SetCGShow(static_cast<KVRISpecObject*>(silent), &hidden), E_FAIL);
  EXPECT_EQ(ShowOf(silent), KVRShowAttr);
}
