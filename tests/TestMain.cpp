// The main of every test executable: it loads the library and its peers as the host does,
// runs each test in a fresh host session, where an object still alive at the end fails the
// test with the classes that leaked, and at the end unloads the libraries and checks that
// none of their registrations stays behind.
#include "fixture/PluginLoader.h"
#include "fixture/Session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

class SessionPerTest : public ::testing::EmptyTestEventListener {
public:
  void OnTestStart(const ::testing::TestInfo&) override {
    _session = std::make_unique<kvrhost::Session>();
  }

  // Runs before the result is printed, and while failures still count for the test.
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::string leaks = _session->LeakReport();
    if (!leaks.empty())
      ADD_FAILURE() << "leak check: " << leaks;
    _session->SetLeakHandler([](const std::string&) {});
    _session.reset();
  }

private:
  std::unique_ptr<kvrhost::Session> _session;
};

} // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  kvrhost::PluginLoader libraries;
  if (!libraries.Loaded()) {
    std::fprintf(stderr, "test main: %s\n", libraries.Error().c_str());
    return 1;
  }
  ::testing::UnitTest::GetInstance()->listeners().Append(new SessionPerTest);
  int status = RUN_ALL_TESTS();
  std::string leftovers = libraries.Unload();
  if (!leftovers.empty()) {
    std::fprintf(stderr, "test main: after unloading the libraries:\n%s", leftovers.c_str());
    return 1;
  }
  return status;
}
