// The general services reached as the other subsystems reach them (components 56 and 0), on
// a model made by the builder.
#pragma once

#include "fixture/ModelBuilder.h"
#include "services/KVRIQDMServices.h"
#include "services/KVRITPSServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

// g++ 12 reports the null test of a conversion to a virtual base inside the assertion macros
// as a maybe-uninitialized temporary; the tests convert model objects to interfaces there.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

class ServicesTest : public ::testing::Test {
protected:
  kvrhost::Session& Session() { return *kvrhost::Session::Current(); }

  static KVRIQDMServices_var QDMServices() {
    KVRIQDMServices_var services;
    EXPECT_SUCCEEDED_HR(KVRQDMInstantiateComponent(56, services.Out()));
    return services;
  }
  static KVRITPSServices_var TPSServices() {
    KVRITPSServices_var services;
    EXPECT_SUCCEEDED_HR(KVRTPSInstantiateComponent(0, services.Out()));
    return services;
  }

  kvrhost::ModelBuilder b;
};
