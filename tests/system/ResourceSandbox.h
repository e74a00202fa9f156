// A resource directory of the test's own: catalogs and settings files written by the test,
// found through KVR_RESOURCES while the fixture lives. Caches are dropped on entry and exit so
// no other test sees these files.
#pragma once

#include "system/KVRGetEnv.h"
#include "system/KVRMsgCatalog.h"
#include "system/KVRSettingRepository.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

class ResourceSandbox : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    _root = std::filesystem::path(::testing::TempDir()) /
            (std::string("kvr-resources-") + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root / "msgcatalog");
    std::filesystem::create_directories(_root / "settings");
    _env = std::make_unique<kvrhost::ScopedEnv>("KVR_RESOURCES", _root.c_str());
    kvrhost::ReloadCatalogs();
    kvrhost::ResetSettings();
  }

  void TearDown() override {
    _env.reset();
    kvrhost::ReloadCatalogs();
    kvrhost::ResetSettings();
    std::filesystem::remove_all(_root);
  }

  void WriteFile(const std::string& iRelativePath, const std::string& iContent) {
    std::ofstream(_root / iRelativePath) << iContent;
  }

private:
  std::filesystem::path _root;
  std::unique_ptr<kvrhost::ScopedEnv> _env;
};
