// The main of every test executable: each test runs in a fresh host session, and an
// object still alive at its end fails the test with the classes that leaked.
#include "fixture/Session.h"

#include <gtest/gtest.h>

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
  ::testing::UnitTest::GetInstance()->listeners().Append(new SessionPerTest);
  return RUN_ALL_TESTS();
}
