// The constructed-geometry types and the services component reached as other libraries reach
// it (component 40).
#include "cgeom/KVRIQDMConstructedGeomServices.h"
#include "cgeom/KVRITPSConstructedGeomServices.h"
#include "cgeom/KVRQDMCGType.h"
#include "fixture/Session.h"
#include "om/KVRICreateInstance.h"
#include "tolerancing/KVRComponentTables.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

// Checks the enumeration helpers for constructed geometry and the component with number 40. Plain
// integers, some of them outside the enumeration, go through the filter, the name function and the
// family function, and the answers are compared with tables. The component tests look at its
// identity across two interfaces, at its class factory and at what it asks for while it is being
// made. Services() makes a new handle by an EXPECT, which does not end the test, so the callers
// assert the handle before they go through it.
KVRIQDMConstructedGeomServices_var Services() {
  KVRIQDMConstructedGeomServices_var services;
  EXPECT_SUCCEEDED_HR(KVRQDMInstantiateComponent(40, services.Out()));
  return services;
}

kvrhost::Session& Session() { return *kvrhost::Session::Current(); }

} // namespace

TEST(CGTypeTest, FilterLetsThroughTheNamedTypesOfTheCreationFamiliesOnly) {
  // The thread parts, the elements thread, the curve, the special type and every unnamed
  // value are filtered out to 100.
  const std::vector<int> accepted = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 21, 23,
                                     24, 30};
  KVRIQDMConstructedGeomServices_var services = Services();
  ASSERT_TRUE(services);
  std::vector<int> values;
  for (int type = 0; type <= 31; ++type)
    values.push_back(type);
  // The loop covers 0 to 31 without a gap; these add values past the end and a negative one, which
  // the filter must take without failing.
  values.insert(values.end(), {32, 63, 64, 100, -1});
  for (int value : values) {
    const KVRQDMCGType in = static_cast<KVRQDMCGType>(value);
    // The out value starts as a real type, so a rejected input whose out argument was left
    // unwritten would show. For 6, which is not in the accepted list, the call still returns S_OK
    // and must write KVRQDMCGUnset.
    KVRQDMCGType out = KVRQDMCGConePoint;
    EXPECT_EQ(services->FilterCGType(&in, &out), S_OK) << value;
    const bool expected =
        std::find(accepted.begin(), accepted.end(), value) != accepted.end();
    EXPECT_EQ(out, expected ? in : KVRQDMCGUnset) << value;
  }
}

TEST(CGTypeTest, NamesAreGivenForNamedValuesOfOneToThirtyOnly) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, ""},
      {1, "ConePoint"},
      {6, ""},
      {7, "CylindricalAxis"},
      {11, "IntersectingAxis"},
      {12, ""},
      {15, "MedianPlane"},
      {19, "LowerThreadPlane"},
      {20, ""},
      {22, ""},
      {24, "RefCirclingCylinder"},
      {26, "ElementsThread"},
      {27, "Curve"},
      {28, ""},
      {29, ""},
      {30, "IntersectingCircle"},
      {31, ""},
      {100, ""},
      {-5, ""}};
  for (const auto& [type, name] : cases)
    EXPECT_EQ(KVRQDMCGTypeName(type), name) << type;
}

TEST(CGTypeTest, FamiliesFollowTheValueRanges) {
  // The rows sit on the edges of the ranges, so a shifted limit shows: 5 is still a point and 6
  // already an axis. Value 30 lies apart from 20 and 21 but is a circle too.
  const std::vector<std::pair<int, KVRQDMCGFamily>> cases = {
      {0, KVRQDMCGFamily::Point},     {5, KVRQDMCGFamily::Point},
      {6, KVRQDMCGFamily::Axis},      {11, KVRQDMCGFamily::Axis},
      {12, KVRQDMCGFamily::Plane},    {19, KVRQDMCGFamily::Plane},
      {20, KVRQDMCGFamily::Circle},   {21, KVRQDMCGFamily::Circle},
      {30, KVRQDMCGFamily::Circle},   {22, KVRQDMCGFamily::Cylinder},
      {25, KVRQDMCGFamily::Cylinder}, {26, KVRQDMCGFamily::ElementsThread},
      {27, KVRQDMCGFamily::Curve},    {28, KVRQDMCGFamily::Surface},
      {29, KVRQDMCGFamily::None},     {31, KVRQDMCGFamily::Special},
      {100, KVRQDMCGFamily::Unset},   {-1, KVRQDMCGFamily::Unset}};
  for (const auto& [type, family] : cases)
    EXPECT_EQ(KVRQDMCGTypeFamily(type), family) << type;
}

TEST(ConstructedGeomServicesTest, ComponentAnswersBothInterfacesOnOneObject) {
  KVRIQDMConstructedGeomServices_var services = Services();
  ASSERT_TRUE(services);
  KVRITPSConstructedGeomServices_var creators(services.get());
  ASSERT_TRUE(creators);
  IUnknown_var first;
  IUnknown_var second;
  ASSERT_SUCCEEDED_HR(services->QueryInterface(IID_IUnknown, first.Out()));
  ASSERT_SUCCEEDED_HR(creators->QueryInterface(IID_IUnknown, second.Out()));
  // COM identity: two interfaces belong to one object exactly when asking them for IUnknown gives
  // the same pointer. The pointers of services and creators themselves may differ.
  EXPECT_EQ(first.get(), second.get());
}

TEST(ConstructedGeomServicesTest, ClassFactoryRefusesANullOutPointer) {
  KVRIQDMConstructedGeomServices_var services = Services();
  ASSERT_TRUE(services);
  KVRICreateInstance_var factory(services.get());
  ASSERT_TRUE(factory);
  EXPECT_EQ(factory->CreateInstance(nullptr), E_FAIL);
}

TEST(ConstructedGeomServicesTest, MembersAreMadeInOrderAndEachMayBeMissing) {
  // Every member's component fails here: the component is still made, and it asked for
  // the TTRS services, the set manager and the TTRS factory component in that order.
  std::vector<std::string> asked;
  auto failing = [&asked](std::string iName) {
    // The name is captured by value because the inner function outlives the call that made it. The
    // list is captured by reference, so it has to live as long as the overrides can be called.
    return [&asked, iName](const IID&, void** oPPV) -> HRESULT {
      asked.push_back(iName);
      if (oPPV)
        *oPPV = nullptr;
      return E_FAIL;
    };
  };
  // The overrides have to be in place before Services() runs, because the component asks for its
  // members while it is being made.
  Session().OverrideComponent(KVRComponentFamily::TPS, 1, failing("TPS 1"));
  Session().OverrideComponent(KVRComponentFamily::QDM, 23, failing("QDM 23"));
  Session().OverrideComponent(KVRComponentFamily::TPS, 26, failing("TPS 26"));
  KVRIQDMConstructedGeomServices_var services = Services();
  ASSERT_TRUE(services);
  EXPECT_EQ(asked, (std::vector<std::string>{"TPS 1", "QDM 23", "TPS 26"}));
  // The filter must work without the members, so it is tried on the component whose three requests
  // all failed.
  const KVRQDMCGType in = KVRQDMCGCylindricalAxis;
  KVRQDMCGType out = KVRQDMCGUnset;
  EXPECT_EQ(services->FilterCGType(&in, &out), S_OK);
  EXPECT_EQ(out, KVRQDMCGCylindricalAxis);
}
