// Host pieces the visualisation services read: products answering assembly extensions.
#include "fixture/ModelBuilder.h"
#include "om/KVRInstantiateComponent.h"
#include "om/KVRDictionary.h"
#include "tolerancing/KVRITPSBrowserUIVXNTolSettingAtt.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(Products, ProductsAreOfTheAssemblyLateTypeToo) {
  EXPECT_STREQ(KVRGetLateTypeParent("KVRPrdProduct"), "ASMPRODUCT");
}

} // namespace
