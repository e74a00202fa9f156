// Assertions on result codes, shared by the test executables.
#pragma once

#include "om/KVRTypes.h"

#include <gtest/gtest.h>

#define EXPECT_FAILED_HR(expr) EXPECT_LT(static_cast<HRESULT>(expr), 0) << #expr " succeeded"
#define EXPECT_SUCCEEDED_HR(expr) EXPECT_GE(static_cast<HRESULT>(expr), 0) << #expr " failed"
#define ASSERT_SUCCEEDED_HR(expr) ASSERT_GE(static_cast<HRESULT>(expr), 0) << #expr " failed"
